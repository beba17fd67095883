// The boot scene's controller on a small fixture: the memory recorded once, the orientation a
// portrait game leaves, the 5 s wait, the menu the memory calls for, and the privacy panel's
// choice and links.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/Platform.h"
#include "game/menu/FirstLevelLoading.h"
#include "tests/support/LevelWorld.h"

namespace rr {
namespace {

// Loads the fixture's boot scene with chosen preferences, memory and orientation, then runs time
// forward and checks which scene ends up active. The controller records the memory on a first
// launch, waits five seconds and asks for one of two menus; an answer to the privacy panel starts
// a wait of its own. Boot prepares preferences and platform before the scene loads, because the
// controller acts on them from its start. 42 differs from the controller's built-in default of 28,
// so landing there shows that the scene's number is in use.
constexpr int kNormalMenu = 42, kLightMenu = 43;

struct Boot : test::LevelWorld {
    explicit Boot(const std::map<std::string, int>& prefsBefore = {}, int memoryMB = 4096,
                  Orientation orientation = Orientation::Landscape)
        : LevelWorld({}) {
        platform.setMemoryMB(memoryMB);
        platform.setOrientation(orientation);
        for (const auto& [key, value] : prefsBefore) prefs.setInt(key, value);
        // The base is given no content, so the scene manager is added here, once memory,
        // orientation and preferences are in place.
        scenes = &world->addModule<SceneManager>(*world, registry, RR_TEST_DATA_DIR "/fixtures/content");
        if (!scenes->loadSceneNow(0))
            for (const auto& line : log.captured()) ADD_FAILURE() << line;
        frames(1);
    }
    // Needs a loaded scene that holds the controller, as the search result is dereferenced
    // directly.
    firstLevelLoading& boot() { return *world->findObjectOfType<firstLevelLoading>(true); }
    int scene() const { return scenes->activeBuildIndex(); }
    bool logged(const std::string& part) {
        const auto lines = log.captured();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
};

TEST(Boot, TheMenuLoadsFiveSecondsAfterStartByTheRecordedMemory) {
    struct Case {
        int memoryMB;
        int menu;
    };
    // 1024 is the highest value that still gives the lighter menu and 1025 the first that does
    // not; 0 counts as little memory too.
    for (const Case& c : {Case{1024, kLightMenu}, Case{1025, kNormalMenu}, Case{512, kLightMenu}, Case{0, kLightMenu},
                          Case{16384, kNormalMenu}}) {
        Boot b({}, c.memoryMB);
        EXPECT_EQ(b.prefs.getInt("deviceRamValue"), c.memoryMB);
        EXPECT_EQ(b.prefs.getInt("RamCheckDone"), 1);
        EXPECT_TRUE(b.shown("LoadingPanel"));
        EXPECT_FALSE(b.shown("PrivacyPanel"));
        EXPECT_FALSE(b.shown("DataAgreementPanel"));
        EXPECT_FLOAT_EQ(b.timeScale(), 1.0f);
        // 4.9 s stops just short of the 5 s wait, and 0.2 s more carries past it.
        b.seconds(4.9f);
        EXPECT_FALSE(b.scenes->loading()) << c.memoryMB;
        EXPECT_EQ(b.scene(), 0) << c.memoryMB;
        b.seconds(0.2f);
        EXPECT_EQ(b.scene(), c.menu) << c.memoryMB;
    }
}

TEST(Boot, MemoryIsRecordedOnlyOnTheFirstLaunch) {
    // A second launch on a device that now reports less: the first launch's value stays.
    Boot later({{"RamCheckDone", 1}, {"deviceRamValue", 2048}}, 512);
    EXPECT_EQ(later.prefs.getInt("deviceRamValue"), 2048);
    later.seconds(5.2f);
    EXPECT_EQ(later.scene(), kNormalMenu);
    // The marker without a value (no measurement) picks the lighter menu.
    Boot unmeasured({{"RamCheckDone", 1}}, 8192);
    EXPECT_FALSE(unmeasured.prefs.hasKey("deviceRamValue"));
    unmeasured.seconds(5.2f);
    EXPECT_EQ(unmeasured.scene(), kLightMenu);
}

TEST(Boot, APortraitGameIsTurnedBackToLandscape) {
    for (int gameMode : {0, 1, 2, 3, 4}) {
        Boot b({{"mode", gameMode}}, 4096, Orientation::Portrait);
        // Of the five modes only 4 changes a portrait screen; the others keep it.
        EXPECT_EQ(b.platform.orientation(), gameMode == 4 ? Orientation::Landscape : Orientation::Portrait) << gameMode;
    }
}

TEST(Boot, ThePrivacyChoiceIsStoredAndTheMenuLoadsOnce) {
    for (bool allow : {true, false}) {
        Boot b;
        b.boot().activatePrivacyPanel();
        EXPECT_TRUE(b.shown("PrivacyPanel"));
        EXPECT_FALSE(b.shown("LoadingPanel"));
        // Answered at once: the answer's routine wakes in the frame the first one asks for the
        // menu, and asks for nothing more.
        b.boot().GivePermission(allow);
        EXPECT_EQ(b.prefs.getInt("personalizedAds"), allow ? 1 : 0);
        EXPECT_FALSE(b.shown("PrivacyPanel"));
        EXPECT_TRUE(b.shown("LoadingPanel"));
        b.seconds(5.2f);
        EXPECT_EQ(b.scene(), kNormalMenu);
        EXPECT_FALSE(b.logged("ignored"));
    }
}

TEST(Boot, TheAnswerAfterTheFirstLoadFailedTriesAgainFiveSecondsLater) {
    Boot b({}, 4096);
    b.boot().mainMenuLevelNo = 7;  // no such scene
    b.seconds(5.2f);
    // A failed load still counts as done, so it takes loaded() to tell it from a success.
    EXPECT_TRUE(b.boot().async.isDone());
    EXPECT_FALSE(b.boot().async.loaded());
    EXPECT_TRUE(b.logged("no scene has build index 7"));
    EXPECT_EQ(b.scene(), 0);
    b.boot().mainMenuLevelNo = kNormalMenu;
    b.boot().GivePermission(false);
    // About 5.2 s have passed already, so a menu still absent after 4.9 s more shows that the
    // answer began a fresh wait.
    b.seconds(4.9f);
    EXPECT_EQ(b.scene(), 0);
    b.seconds(0.2f);
    EXPECT_EQ(b.scene(), kNormalMenu);
}

TEST(Boot, LinksOpenOnlyWebAddressesThroughThePlatform) {
    Boot b;
    b.boot().openPrivacyPolicy();
    b.boot().openTermsOfServices();
    EXPECT_EQ(b.platform.openedUrls(),
              (std::vector<std::string>{"https://ramprider.example/privacy", "https://ramprider.example/terms"}));
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "--help", "https://ramprider.example/a b", ""}) {
        b.boot().privacyPolicyLink = bad;
        b.boot().openPrivacyPolicy();
        b.boot().termsOfServicesLink = bad;
        b.boot().openTermsOfServices();
    }
    // The ten calls in the loop add nothing to the two addresses opened above, and a refusal is
    // logged.
    EXPECT_EQ(b.platform.openedUrls().size(), 2u);
    EXPECT_TRUE(b.log.contains("Refused to open address: file:///etc/passwd"));
}

TEST(Boot, MenuNumberDefaultsWhenTheSceneGivesNone) {
    // Built without a scene, the controller keeps its own initial number.
    EXPECT_EQ(firstLevelLoading().mainMenuLevelNo, 28);
}

} // namespace
} // namespace rr
