// Speed lines fade in on engage and out on disengage, on scaled time, and paint streaks only
// while they show.
#include <gtest/gtest.h>

#include "kit/camera/SpeedLinesEffect.h"
#include "tests/support/TestWorld.h"

namespace rr {
namespace {

TEST(SpeedLinesEffect, FadesInOnEngageAndOutOnDisengage) {
    test::TestWorld w;
    auto* lines = w->createObject("fx").addComponent<SpeedLinesEffect>();
    lines->intensity = 0.8f;
    lines->fadeSpeed = 2;
    lines->lineCount = 30;
    ScreenPainter painter;
    const Vec2 screen(1280, 720);

    w.frames(10);
    lines->paint(painter, screen);
    EXPECT_TRUE(painter.vertices().empty()) << "nothing shows before engage";

    lines->engage();
    w.frames(15);  // a quarter second at 2 a second
    EXPECT_NEAR(lines->currentIntensity(), 0.5f, 1e-3f);
    w.frames(30);
    EXPECT_FLOAT_EQ(lines->currentIntensity(), 0.8f) << "held at the set intensity";
    lines->paint(painter, screen);
    EXPECT_EQ(painter.vertices().size(), 30u * 6);
    for (const SpriteVertex& v : painter.vertices()) {
        EXPECT_GE(v.position.x, -screen.x);
        EXPECT_LE(v.position.x, 2 * screen.x);
    }

    w->time().timeScale = 0;
    lines->disengage();
    w.frames(30);
    EXPECT_FLOAT_EQ(lines->currentIntensity(), 0.8f) << "frozen with the game";
    w->time().timeScale = 1;
    w.frames(30);
    EXPECT_FLOAT_EQ(lines->currentIntensity(), 0.0f);
    painter.clear();
    lines->paint(painter, screen);
    EXPECT_TRUE(painter.vertices().empty());
}

} // namespace
} // namespace rr
