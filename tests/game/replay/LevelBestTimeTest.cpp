// The menu's level buttons show each level's best time in the stored mode, and its medal.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/replay/LevelBestTime.h"
#include "tests/support/TestWorld.h"

namespace rr {
namespace {

// Best times and medals are put straight into the prefs, and one label is refreshed as the stored
// mode and its level change. The label turns a level number within a mode into the build index
// used in the keys, then shows the time, headed by the medal if one is stored.
TEST(LevelBestTime, ShowsTheBestOfTheLevelInTheStoredModeAndNothingBeforeAClear) {
    test::TestWorld w;
    w.prefs.setInt("careerTotalLevels", 11);
    w.prefs.setInt("superHeroTotalLevels", 8);
    w.prefs.setInt("replayBestMs_2_0", 38650);
    w.prefs.setInt("replayBestMs_21_2", 65070);  // flying level 2: after 11 career and 8 superhero
    w.prefs.setInt("replayBestMs_3_0", 12000);
    w.prefs.setInt("replayBestMedal_3_0", 3);
    w.prefs.setInt("replayBestMs_22_2", 99990);
    w.prefs.setInt("replayBestMedal_22_2", 1);
    GameObject& o = w->createObject("BestTime");
    auto* text = o.addComponent<ui::Text>();
    auto* best = o.addComponent<LevelBestTime>();
    best->label = Ref<ui::Text>(text);
    best->level = 2;
    struct Case {
        int mode;
        const char* shown;
    };
    // The same text is used again, so the empty case also shows that the 38.65 of the mode before
    // is cleared.
    for (const Case& c : std::vector<Case>{{0, "Best 38.65 s"}, {1, ""}, {2, "Best 65.07 s"}}) {
        w.prefs.setInt("mode", c.mode);
        best->refresh();
        EXPECT_EQ(text->text, c.shown) << "mode " << c.mode;
    }
    // Flying level 3 is 11 + 8 + 3 = 22, which picks the keys ending in 22_2. The stored medal
    // numbers show as 3 for gold and 1 for bronze, in place of the word Best.
    best->level = 3;
    for (const Case& c : std::vector<Case>{{0, "Gold 12.00 s"}, {2, "Bronze 99.99 s"}}) {
        w.prefs.setInt("mode", c.mode);
        best->refresh();
        EXPECT_EQ(text->text, c.shown) << "mode " << c.mode;
    }
}

} // namespace
} // namespace rr
