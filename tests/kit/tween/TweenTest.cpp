// Tweens: eased curves, game time, completion, kill and targets that go away.
#include <gtest/gtest.h>

#include "kit/tween/Tween.h"
#include "tests/support/TestWorld.h"

namespace rr::tween {
namespace {

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutFlash); ++i) {
        const Ease e = static_cast<Ease>(i);
        EXPECT_EQ(evaluate(e, 0.0f), 0.0f) << i;
        EXPECT_EQ(evaluate(e, 1.0f), 1.0f) << i;
        for (float t = 0.05f; t < 1.0f; t += 0.05f) EXPECT_TRUE(std::isfinite(evaluate(e, t))) << i;
    }
    EXPECT_FLOAT_EQ(evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(evaluate(Ease::InOutQuad, 0.5f), 0.5f);
    bool known = false;
    EXPECT_EQ(easeFromName("inOutFlash", &known), Ease::InOutFlash);
    EXPECT_TRUE(known);
    EXPECT_EQ(easeFromName("wobbly", &known), Ease::Linear);
    EXPECT_FALSE(known);
}

TEST(Tween, MoveReachesItsEndOnGameTimeAndCompletesOnce) {
    test::TestWorld w;
    Transform& coin = w->createObject("coin").transform();
    coin.setLocalPosition({1, 0, 0});
    int completions = 0;
    moveLocalBy(coin, {3, 10, 0}, 0.5f).setEase(Ease::InOutFlash).onComplete([&] { ++completions; });
    w.frames(10);
    EXPECT_LT(coin.localPosition().y, 10.5f);
    w->time().timeScale = 0;
    const Vec3 frozen = coin.localPosition();
    w.frames(100);
    EXPECT_EQ(coin.localPosition(), frozen);
    w->time().timeScale = 1;
    w.frames(40);
    EXPECT_EQ(coin.localPosition(), Vec3(4, 10, 0));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(activeCount(*w.world), 0);
}

TEST(Tween, KillStopsWithOrWithoutCompleting) {
    for (bool complete : {false, true}) {
        test::TestWorld w;
        Transform& t = w->createObject("t").transform();
        int completions = 0;
        Tween tw = moveLocal(t, {0, 5, 0}, 1.0f).onComplete([&] { ++completions; });
        w.frames(10);
        tw.kill(complete);
        const Vec3 at = t.localPosition();
        w.frames(100);
        EXPECT_EQ(t.localPosition(), at);
        EXPECT_EQ(completions, complete ? 1 : 0);
        EXPECT_EQ(at.y == 5.0f, complete);
        EXPECT_FALSE(tw.active());
    }
}

TEST(Tween, TargetDestroyedMidwayEndsTheTween) {
    test::TestWorld w;
    GameObject& o = w->createObject("o");
    bool completed = false;
    Tween tw = scaleTo(o.transform(), {2, 2, 2}, 1.0f).onComplete([&] { completed = true; });
    w.frames(10);
    w->destroy(o);
    w.frames(100);
    EXPECT_FALSE(tw.active());
    EXPECT_FALSE(completed);
    tw.kill(true);  // a stale handle does nothing
}

TEST(Tween, FloatThroughGetterAndSetterAndDelay) {
    test::TestWorld w;
    float fov = 60;
    Tween tw = to(*w.world, [&] { return fov; }, [&](float v) { fov = v; }, 100.0f, 2.0f).setDelay(1.0f);
    w.frames(55);
    EXPECT_FLOAT_EQ(fov, 60.0f);  // still waiting out the delay
    w.frames(140);
    EXPECT_FLOAT_EQ(fov, 100.0f);
    w->time().timeScale = 0;
    float menu = 0;
    to(*w.world, [&] { return menu; }, [&](float v) { menu = v; }, 1.0f, 0.5f).setUnscaled();
    w.frames(40);
    EXPECT_FLOAT_EQ(menu, 1.0f);  // unscaled tweens run while the game is frozen
}

TEST(Tween, RotationBeyondAWholeTurnIsMadeInFull) {
    test::TestWorld w;
    Transform& bike = w->createObject("bike").transform();
    float largestTurn = 0;
    rotateBy(bike, {720, 0, 0}, 1.0f).setEase(Ease::Linear);
    for (int i = 0; i < 70; ++i) {
        w.frames(1);
        largestTurn = std::max(largestTurn, angleBetween(bike.rotation(), kIdentity));
    }
    EXPECT_GT(largestTurn, 170.0f);  // it went round, not nowhere
    EXPECT_LT(angleBetween(bike.rotation(), kIdentity), 0.1f);
}

TEST(Tween, PunchScaleSwingsAndReturnsToItsStart) {
    test::TestWorld w;
    Transform& text = w->createObject("starsCount").transform();
    float peak = 1;
    punchScale(text, {1, 1, 1}, 1.0f, 10, 1.0f);
    for (int i = 0; i < 70; ++i) {
        w.frames(1);
        peak = std::max(peak, text.localScale().x);
    }
    EXPECT_GT(peak, 1.5f);
    EXPECT_EQ(text.localScale(), Vec3(1, 1, 1));
}

} // namespace
} // namespace rr::tween
