// The shipped levels' HUDs: every figure shows in every mode, and the notice line (a crash, a
// screen that cannot be shown) leaves them readable, in a wide and in a tall window.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "game/hud/HudNotice.h"
#include "tests/support/LevelWorld.h"

namespace rr {
namespace {

bool overlap(const ui::UiRect& a, const ui::UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST(LevelHud, TheCrashNoticeHidesNoFigureOfTheHud) {
    // The clock, the money, the life bar, the counters and the endless track's reset chances.
    const char* figures[] = {"GameTime",  "GameScore",  "CoinsText",         "LifeBarBack",      "CrashesText",
                             "StarsText", "PauseButton", "ResetChancesLabel", "ResetChancesText"};
    // A career level and the endless track on a wide screen, the portrait level on a tall one.
    for (int scene : {4, 40, 41}) {
        {
            SCOPED_TRACE(testing::Message() << "scene " << scene);
            // The portrait level is played in its own mode, which turns the screen.
            test::LevelWorld l({RR_CONTENT_DIR, scene, test::Physics::On, {{"mode", scene == 41 ? 4 : 0}}});
            UiModule& ui = l.world->addModule<UiModule>(*l.world);
            l.play();
            HudNotice::show(*l.world, "Crashed! 3 of 3: one too many");
            l.frames(1);
            const Vec2 screen = ui.screenSize();
            EXPECT_EQ(screen.y > screen.x, scene == 41);
            ui.layout();
            const ui::UiRect notice = l.object("NoticeBox").getComponent<ui::RectTransform>()->rect();
            EXPECT_GE(notice.min.x, 0.0f);
            EXPECT_LE(notice.max.x, screen.x);
            int seen = 0;
            for (const char* name : figures) {
                GameObject* o = l.find(name);
                if (!o || !o->activeInHierarchy()) continue;
                ++seen;
                const ui::UiRect r = o->getComponent<ui::RectTransform>()->rect();
                EXPECT_FALSE(overlap(notice, r)) << name << " " << r.min.x << "," << r.min.y << " " << r.max.x << "," << r.max.y << " notice " << notice.min.x << "," << notice.min.y << " " << notice.max.x << "," << notice.max.y;
            }
            EXPECT_GE(seen, 5);
        }
    }
}

TEST(LevelHud, TheMoneyAndTheClockShowInEveryMode) {
    // scene, mode, the clock: career and expert levels run a clock, the portrait level none.
    const struct {
        int scene, mode;
        const char* clock;
    } cases[] = {{4, 0, "UNLIMITED"}, {4, 1, nullptr}, {40, 0, "UNLIMITED"}, {41, 4, "UNLIMITED"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scene " << c.scene << ", mode " << c.mode);
        test::LevelWorld l({RR_CONTENT_DIR, c.scene, test::Physics::On, {{"mode", c.mode}, {"Cash", 650}}});
        l.play();
        l.frames(70);  // past the timed levels' first tick
        EXPECT_EQ(l.text("GameScore"), "650");
        if (c.clock) EXPECT_EQ(l.text("GameTime"), c.clock);
        else EXPECT_EQ(l.text("GameTime").size(), 5u) << l.text("GameTime");  // mm:ss
    }
}

} // namespace
} // namespace rr
