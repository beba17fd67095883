// The store's shared rules: first-run initialisation, level progress, the ad mailbox.
#include <gtest/gtest.h>

#include "game/common/AdMailbox.h"
#include "game/common/FirstRun.h"
#include "game/common/GameModes.h"
#include "game/common/PrefsKeys.h"
#include "tests/support/TestWorld.h"

namespace rr {
namespace {

// The keys are spelled out instead of taken from the constants, so a changed constant that would
// orphan saved progress fails here. The three totals are passed in the order career, superhero,
// flying.
TEST(FirstRun, FreshInstall) {
    MemoryPrefsStore p;
    initialiseFirstRun(p, 11, 10, 8);
    EXPECT_EQ(p.getInt("Cash"), 1000);
    EXPECT_EQ(p.getInt("Music"), 0);
    // A missing key also reads as 0, so the value alone would not show that the setting was
    // written.
    EXPECT_TRUE(p.hasKey("Music"));
    EXPECT_TRUE(p.hasKey("Sound"));
    for (const char* k : {"LevelsClearedAmature", "LevelsClearedPro", "LevelsClearedFlying", "LevelsClearedSuperHero"})
        EXPECT_EQ(p.getInt(k), 1) << k;
    EXPECT_EQ(p.getInt("Vehicle 0"), 1);
    EXPECT_EQ(p.getInt("player 0"), 1);
    EXPECT_EQ(p.getInt("mode"), 0);
    EXPECT_EQ(p.getInt("careerTotalLevels"), 11);
    EXPECT_EQ(p.getInt("superHeroTotalLevels"), 10);
    EXPECT_EQ(p.getInt("flyingTotalLevels"), 8);
}

// A stored career count is enough to mark the store as used: the other counts and the first bike
// are then not filled in. Cash is judged by its own key, so it is topped up to 1000 only when
// absent, and 37 survives.
TEST(FirstRun, ExistingProgressIsKeptAndCashOnlyWhenAbsent) {
    struct Case {
        bool hasCash;
        int expectedCash;
    };
    for (Case c : {Case{false, 1000}, Case{true, 37}}) {
        MemoryPrefsStore p;
        p.setInt("LevelsClearedAmature", 5);
        if (c.hasCash) p.setInt("Cash", 37);
        initialiseFirstRun(p, 11, 10, 8);
        EXPECT_EQ(p.getInt("LevelsClearedAmature"), 5);
        EXPECT_FALSE(p.hasKey("LevelsClearedPro"));
        EXPECT_FALSE(p.hasKey("Vehicle 0"));
        EXPECT_EQ(p.getInt("Cash"), c.expectedCash);
    }
    // A second start changes nothing but the totals.
    MemoryPrefsStore p;
    initialiseFirstRun(p, 11, 10, 8);
    p.setInt("Cash", 5);
    p.setInt("Music", 1);
    initialiseFirstRun(p, 12, 10, 8);
    EXPECT_EQ(p.getInt("Cash"), 5);
    EXPECT_EQ(p.getInt("Music"), 1);
    EXPECT_EQ(p.getInt("careerTotalLevels"), 12);
}

// The level number is the build index less the levels of the modes before it: superhero 13 - 11 =
// 2, flying 23 - 11 - 10 = 2. Clearing level n opens n + 1 if that is more than what is stored, so
// expert goes from 1 straight to 5 after level 4. Superhero level 10 would open 11 but stays at
// its total of 10, while career goes past its own, from 11 to 12.
TEST(LevelProgress, Rules) {
    struct Case {
        const char* name;
        int mode;
        int buildIndex;
        const char* key;
        int before;
        int after;
    };
    const Case cases[] = {
        {"career clears the highest open level", 0, 2, "LevelsClearedAmature", 2, 3},
        {"career replay never lowers", 0, 1, "LevelsClearedAmature", 3, 3},
        {"career last level is not capped", 0, 11, "LevelsClearedAmature", 11, 12},
        {"expert uses its own count", 1, 4, "LevelsClearedPro", 1, 5},
        {"superhero steps up from the highest", 3, 13, "LevelsClearedSuperHero", 2, 3},
        {"superhero earlier level", 3, 12, "LevelsClearedSuperHero", 3, 3},
        {"superhero stops at its total", 3, 21, "LevelsClearedSuperHero", 10, 10},
        {"flying offset NC + NS", 2, 23, "LevelsClearedFlying", 2, 3},
        {"portrait stores nothing", 4, 30, "LevelsClearedAmature", 1, 1},
    };
    for (const Case& c : cases) {
        // A new store per case keeps one case's counts from leaking into the next. The totals are
        // stored as well because the superhero and flying offsets and the superhero cap depend on
        // them.
        MemoryPrefsStore p;
        p.setInt("careerTotalLevels", 11);
        p.setInt("superHeroTotalLevels", 10);
        p.setInt("flyingTotalLevels", 8);
        p.setInt("mode", c.mode);
        p.setInt(c.key, c.before);
        recordLevelProgress(p, c.buildIndex);
        EXPECT_EQ(p.getInt(c.key), c.after) << c.name;
    }
}

TEST(AdMailbox, FlagsRiseOnlyWhenOnline) {
    test::TestWorld w;
    w.platform.setOnline(false);
    EXPECT_FALSE(requestAd(*w.world, keys::kPauseAdCall));
    // Offline, the key must not even be created; reading 0 would not tell a refused request from
    // one written as 0.
    EXPECT_FALSE(w.prefs.hasKey("PauseAdCallDB"));
    w.platform.setOnline(true);
    EXPECT_TRUE(requestAd(*w.world, keys::kPauseAdCall));
    EXPECT_TRUE(requestAd(*w.world, keys::kPauseAdCall));  // already pending: still one request
    EXPECT_EQ(w.prefs.getInt("PauseAdCallDB"), 1);
    // Every interstitial flag raised first, so that a flag the clearing misses reads 1, not a
    // missing key's 0.
    const char* const interstitials[] = {"PauseAdCallDB", "LvlCompleteAdCallDB", "LvlFailedAdCallDB", "LoadAdCallDB"};
    for (const char* k : interstitials) w.prefs.setInt(k, 1);
    // The reward request is raised too, to show that clearing the interstitials leaves it pending.
    w.prefs.setInt("RewardAdCallDB", 1);
    clearInterstitialRequests(*w.world);
    for (const char* k : interstitials) EXPECT_EQ(w.prefs.getInt(k), 0) << k;
    EXPECT_EQ(w.prefs.getInt("RewardAdCallDB"), 1);
}

} // namespace
} // namespace rr
