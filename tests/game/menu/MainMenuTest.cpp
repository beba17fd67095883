// The main menu's creation step, settings, mode locks, ad requests and reward dispatch, and
// the keyboard on its screens, on the shipped menu scene.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioSource.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/ui/Text.h"
#include "game/menu/ModeLocks.h"
#include "tests/game/menu/ShippedMenu.h"

namespace rr {
namespace {

using test::ShippedMenu;

// Checks the menu by building it on chosen stored values, then clicking buttons by name, tapping
// keys or calling its option methods, and reading back stored values, shown objects and the focus.
// The menu and the ad manager talk through stored flags: the menu raises a request, the manager
// takes it in a frame, and the answer in RewardWacthed is paid out in a later one, so the reward
// test steps frames in between. Table tests mostly build a new menu for a row, because creation
// itself writes values.
TEST(MainMenu, AFreshInstallGetsItsStartingValuesAndTheMusicPlays) {
    ShippedMenu m;
    // 0 means on for Music and Sound. The LevelsCleared values start at 1 because they count the
    // open levels, so level 1 can be played at once.
    for (const auto& [key, value] : std::map<std::string, int>{
             {"Cash", 1000}, {"Music", 0}, {"Sound", 0}, {"LevelsClearedAmature", 1}, {"LevelsClearedPro", 1},
             {"LevelsClearedFlying", 1}, {"LevelsClearedSuperHero", 1}, {"Vehicle 0", 1}, {"player 0", 1}, {"mode", 0},
             {"careerTotalLevels", 11}, {"superHeroTotalLevels", 8}, {"flyingTotalLevels", 6}})
        EXPECT_EQ(m.prefs.getInt(key), value) << key;
    EXPECT_EQ(m.text("MainPanelCashText"), "1000");
    EXPECT_EQ(m.text("VehiclePanelCashText"), "1000");
    AudioSource& music = *m.menu().musicSource;
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(music.loop());
    EXPECT_EQ(m.count("Music is off"), 0);
}

// The markers SecondTime, ThirdTime and FourthTime tell creation which sets of starting values
// were already given. A missing later marker brings its set even over a stored value: flying
// progress 6 becomes 1 in the third row. Without the first marker, a stored career count of 4
// shows an earlier install, so it is kept, bike 0 is not given, and cash is set just when absent.
TEST(MainMenu, AnEarlierInstallKeepsItsProgressAndGetsOnlyWhatIsMissing) {
    struct Case {
        std::map<std::string, int> before;
        std::map<std::string, int> after;
    };
    const Case cases[] = {
        // Progress without the first marker: progress and bike 0 untouched, cash only if absent.
        {{{"LevelsClearedAmature", 4}}, {{"LevelsClearedAmature", 4}, {"LevelsClearedPro", 0}, {"Vehicle 0", 0}, {"Cash", 1000}}},
        {{{"LevelsClearedAmature", 4}, {"Cash", 70}}, {{"Cash", 70}}},
        // The first marker present: its settings and cash stay, the later markers' values come.
        {{{"SecondTime", 1}, {"Cash", 5}, {"Music", 1}, {"LevelsClearedFlying", 6}},
         {{"Cash", 5}, {"Music", 1}, {"LevelsClearedFlying", 1}, {"LevelsClearedSuperHero", 1}, {"player 0", 1}}},
        {{{"SecondTime", 1}, {"ThirdTime", 1}, {"FourthTime", 1}, {"LevelsClearedFlying", 6}},
         {{"LevelsClearedFlying", 6}, {"LevelsClearedSuperHero", 0}, {"player 0", 0}, {"Cash", 0}}},
    };
    for (const Case& c : cases) {
        ShippedMenu m(c.before);
        for (const auto& [key, value] : c.after) EXPECT_EQ(m.prefs.getInt(key), value) << key;
    }
    ShippedMenu quiet({{"SecondTime", 1}, {"Music", 1}});
    EXPECT_EQ(quiet.count("Music is off"), 1);
    EXPECT_FALSE(quiet.menu().musicSource->isPlaying());
}

// Career 3 opens option 2 (superhero) and 8 opens 6 (expert); superhero 4 opens 3 (flying) and 6
// opens 5 (portrait); flying 3 opens 4 (endless). Option 1, career, is open even at 0. Rows such
// as 7 and 8 sit on both sides of a threshold to catch a comparison that is off by one.
TEST(MainMenu, ModesOpenByProgress) {
    struct Case {
        const char* key;
        int value;
        std::set<int> open;  // option codes
    };
    const Case cases[] = {
        {"LevelsClearedAmature", 0, {1}},         {"LevelsClearedAmature", 2, {1}},
        {"LevelsClearedAmature", 3, {1, 2}},      {"LevelsClearedAmature", 7, {1, 2}},
        {"LevelsClearedAmature", 8, {1, 2, 6}},   {"LevelsClearedSuperHero", 3, {1}},
        {"LevelsClearedSuperHero", 4, {1, 3}},    {"LevelsClearedSuperHero", 6, {1, 3, 5}},
        {"LevelsClearedFlying", 2, {1}},          {"LevelsClearedFlying", 3, {1, 4}},
    };
    for (const Case& c : cases) {
        MemoryPrefsStore prefs;
        prefs.setInt(c.key, c.value);
        // Runs past both ends of 1 to 6, so -1, 0 and 7 must come out closed.
        for (int option = -1; option <= 7; ++option)
            EXPECT_EQ(modeOpen(prefs, option), c.open.count(option) == 1) << c.key << "=" << c.value << " option " << option;
    }
    // The overlays follow on the screen: only the open modes lose theirs.
    ShippedMenu m({{"SecondTime", 1}, {"ThirdTime", 1}, {"FourthTime", 1}, {"LevelsClearedAmature", 8},
                   {"LevelsClearedSuperHero", 4}, {"LevelsClearedFlying", 1}});
    m.click("PlayButton");
    // Career 8 opens superhero and expert, superhero 4 opens flying but falls short of portrait's
    // 6, and flying 1 falls short of endless's 3.
    for (const auto& [overlay, shown] : std::map<std::string, bool>{{"SuperheroLocked", false}, {"FlyingLocked", false},
                                                                     {"EndlessLocked", true}, {"PortraitLocked", true},
                                                                     {"ExpertLocked", false}})
        EXPECT_EQ(m.shown(overlay), shown) << overlay;
}

TEST(MainMenu, ALockedModeSaysWhyForTwoSecondsFromTheLastPress) {
    ShippedMenu m;
    m.click("PlayButton");
    m.click("SuperheroModeButton");
    EXPECT_EQ(m.prefs.getInt("mode"), 0);
    EXPECT_TRUE(m.shown("ModeSelectionScreen"));
    EXPECT_TRUE(m.shown("SuperheroLockedMessage"));
    // The message names the level to clear, one less than the stored count of 3 that opens the
    // mode: clearing level 2 opens level 3.
    EXPECT_EQ(m.text("SuperheroLockedMessageText"), "Superhero is locked: clear career level 2 to open it");
    m.seconds(1.5f);
    m.click("ExpertModeButton");
    // 1.5 s have passed, so this message went because another one came and not because its time
    // ran out.
    EXPECT_FALSE(m.shown("SuperheroLockedMessage"));
    EXPECT_TRUE(m.shown("ExpertLockedMessage"));
    m.seconds(1.0f);
    // Pressed 1 s into the message. The timer must start again, or the message would be gone at
    // the next check.
    m.click("ExpertModeButton");
    m.seconds(1.5f);
    EXPECT_TRUE(m.shown("ExpertLockedMessage"));  // 2.5 s after the first press, 1.5 s after the second
    m.seconds(0.6f);
    EXPECT_FALSE(m.shown("ExpertLockedMessage"));
}

// The request does not depend on where the button leads: 0 goes back, 2 is still locked on a first
// launch, and 9 is no mode at all, which logs the default line.
TEST(MainMenu, EveryModeButtonAsksForAnInterstitialOnlyWhileOnline) {
    for (bool online : {true, false}) {
        for (int option : {0, 2, 9}) {
            ShippedMenu m({}, online);
            m.toModes();
            m.menu().modeSelectionScreenOptions(option);
            // Read before another frame runs, while the ad manager has not yet taken the request.
            EXPECT_EQ(m.prefs.getInt("PauseAdCallDB"), online ? 1 : 0) << option;
            EXPECT_EQ(m.count("default selected"), option == 9 ? 1 : 0);
        }
    }
}

// The stored progress opens all six modes, and the markers keep creation from writing over it.
// Expert shares the career list under mode 1. Endless and portrait have no level list: they store
// level 40 or 41 themselves and go straight to the character choice.
TEST(MainMenu, TheModesLeadToTheirScreensAndTheEndlessOneKeepsTheStoredMode) {
    ShippedMenu m({{"SecondTime", 1}, {"ThirdTime", 1}, {"FourthTime", 1}, {"LevelsClearedAmature", 8},
                   {"LevelsClearedSuperHero", 6}, {"LevelsClearedFlying", 3}, {"mode", 2}});
    struct Case {
        int option;
        const char* screen;
        int storedMode;  // -1: left as it was (2)
        int loadLevel;   // -1: not written here
    };
    for (const Case& c : {Case{1, "CareerLevelScreen", 0, -1}, Case{6, "CareerLevelScreen", 1, -1},
                          Case{2, "SuperheroLevelScreen", 3, -1}, Case{3, "FlyingLevelScreen", 2, -1},
                          Case{4, "PlayerSelectionScreen", -1, 40}, Case{5, "PlayerSelectionScreen", 4, 41}}) {
        // Reset for each row, or a value written by the row before could pass for this one's. The
        // -1 in LoadLevel stays if the menu writes nothing.
        m.prefs.setInt("mode", 2);
        m.prefs.setInt("LoadLevel", -1);
        m.toModes();
        m.menu().modeSelectionScreenOptions(c.option);
        EXPECT_TRUE(m.shown(c.screen)) << c.option;
        EXPECT_FALSE(m.shown("ModeSelectionScreen")) << c.option;
        EXPECT_EQ(m.prefs.getInt("mode"), c.storedMode < 0 ? 2 : c.storedMode) << c.option;
        EXPECT_EQ(m.prefs.getInt("LoadLevel"), c.loadLevel) << c.option;
        // One menu serves all the rows, so its screens are put back to the play screen by hand
        // before the next row.
        for (const char* s : {"CareerLevelScreen", "SuperheroLevelScreen", "FlyingLevelScreen", "PlayerSelectionScreen"})
            MainMenuScript::show(Ref<GameObject>(&m.object(s)), false);
        MainMenuScript::show(Ref<GameObject>(&m.object("PlayScreen")), true);
    }
}

// The switches do not share one meaning: Sound and Music are on at 0, while personalizedAds is on
// at 1. That is why a first launch shows the Off mark for the ads and none for the sound.
TEST(MainMenu, SettingsSwitchTheSoundTheMusicAndThePersonalisedAds) {
    ShippedMenu m;
    m.click("SettingsButton");
    EXPECT_TRUE(m.shown("SettingsScreen"));
    // Never answered: the personalised-ads switch shows its Off mark.
    EXPECT_TRUE(m.shown("PersonalizedAdsSwitchOff"));
    EXPECT_FALSE(m.shown("SoundSwitchOff"));
    m.click("SoundSwitch");
    EXPECT_EQ(m.prefs.getInt("Sound"), 1);
    EXPECT_TRUE(m.shown("SoundSwitchOff"));
    m.click("MusicSwitch");
    EXPECT_EQ(m.prefs.getInt("Music"), 1);
    EXPECT_TRUE(m.shown("MusicSwitchOff"));
    EXPECT_FALSE(m.menu().musicSource->isPlaying());
    m.click("MusicSwitch");
    EXPECT_EQ(m.prefs.getInt("Music"), 0);
    EXPECT_TRUE(m.menu().musicSource->isPlaying());
    m.click("PersonalizedAdsSwitch");
    EXPECT_EQ(m.prefs.getInt("personalizedAds"), 1);
    EXPECT_FALSE(m.shown("PersonalizedAdsSwitchOff"));
    // The click follows the sound setting, off since above (the settings screen's own switches
    // make none).
    m.click("SettingsBackButton");
    EXPECT_TRUE(m.shown("PlayScreen"));
    // Lets the click sound of the first press, made while the sound was on, run out, so that it
    // cannot be taken for a sound of the next press.
    m.seconds(0.2f);
    m.click("SettingsButton");
    EXPECT_FALSE(m.menu().clickSource->isPlaying());
    m.click("SoundSwitch");
    m.click("SettingsBackButton");
    m.click("SettingsButton");
    EXPECT_TRUE(m.menu().clickSource->isPlaying());
}

// The key says hidden, so 1 is off, and a key that was never set means the ghost is shown.
TEST(MainMenu, TheGhostSwitchFlipsTheHiddenKeyAndShowsItsOffMark) {
    struct Case {
        int before;  // -1: the key was never set
        bool offMarkOnOpen;
        int after;  // "replayGhostHidden" after one click
    };
    const Case cases[] = {{-1, false, 1}, {0, false, 1}, {1, true, 0}};
    for (const Case& c : cases) {
        std::map<std::string, int> prefs;
        if (c.before >= 0) prefs["replayGhostHidden"] = c.before;
        ShippedMenu m(prefs);
        m.click("SettingsButton");
        EXPECT_EQ(m.shown("GhostSwitchOff"), c.offMarkOnOpen) << c.before;
        // The On mark is there in both states; the Off mark alone tells them apart.
        EXPECT_TRUE(m.shown("GhostSwitchOn")) << c.before;
        m.click("GhostSwitch");
        EXPECT_EQ(m.prefs.getInt("replayGhostHidden"), c.after) << c.before;
        EXPECT_EQ(m.shown("GhostSwitchOff"), c.after == 1) << c.before;
        // The other switches are left as they were.
        EXPECT_EQ(m.prefs.getInt("Sound"), 0) << c.before;
        EXPECT_EQ(m.prefs.getInt("Music"), 0) << c.before;
        EXPECT_FALSE(m.shown("SoundSwitchOff")) << c.before;
    }
    // The keyboard reaches it between the music and the personalised-ads switches.
    ShippedMenu m;
    // One frame puts the focus on the play button, from where Tab goes on to the settings button.
    m.frames(1);
    m.tap(Key::Tab);
    m.tap(Key::Return);
    ASSERT_TRUE(m.shown("SettingsScreen"));
    EXPECT_EQ(m.ui.focused(), m.find("SoundSwitch"));
    m.tap(Key::Tab);
    EXPECT_EQ(m.ui.focused(), m.find("MusicSwitch"));
    m.tap(Key::Tab);
    EXPECT_EQ(m.ui.focused(), m.find("GhostSwitch"));
    m.tap(Key::Return);
    EXPECT_EQ(m.prefs.getInt("replayGhostHidden"), 1);
    m.tap(Key::Tab);
    EXPECT_EQ(m.ui.focused(), m.find("PersonalizedAdsSwitch"));
}

TEST(MainMenu, TheGhostChoiceSurvivesANewStoreOnTheSameFile) {
    const std::string path = (std::filesystem::temp_directory_path() / "menu_ghost_switch_test.db").string();
    std::filesystem::remove(path);
    test::LevelRegistry types;
    // One run of the menu on its own store at `path`: opens the settings, clicks `switches`, and
    // says whether the ghost's Off mark showed on opening.
    const auto run = [&](const std::vector<std::string>& switches) {
        Log log;
        log.setEcho(false);
        FakePlatform platform{&log};
        auto prefs = SqlitePrefsStore::open(path, log);
        World world(*prefs, platform, log, 1);
        world.addModule<Input>();
        UiModule& ui = world.addModule<UiModule>(world);
        auto& scenes = world.addModule<SceneManager>(world, types.registry, RR_CONTENT_DIR);
        EXPECT_TRUE(scenes.loadSceneNow(scene::kMainMenu));
        world.step(1.0f / 60);
        std::string error;
        EXPECT_TRUE(ui.click("SettingsButton", error)) << error;
        world.step(1.0f / 60);
        const bool offOnOpen = world.findObjectOfType<MainMenuScript>()->ghostOnOff[1]->activeSelf();
        for (const std::string& name : switches) {
            EXPECT_TRUE(ui.click(name, error)) << error;
            world.step(1.0f / 60);
            // In the file by the end of the click's frame, as another process would find it.
            Log otherLog;
            otherLog.setEcho(false);
            // A new store on the path reads the file itself, while prefs may answer from memory.
            // Equal values show that the write arrived.
            EXPECT_EQ(SqlitePrefsStore::open(path, otherLog)->getInt("replayGhostHidden"),
                      prefs->getInt("replayGhostHidden"));
        }
        return offOnOpen;
    };
    // The key goes from missing to 1 in the first run and from 1 to 0 in the second, so the three
    // runs open with the ghost shown, hidden and shown again.
    EXPECT_FALSE(run({"GhostSwitch"}));
    Log log;
    log.setEcho(false);
    EXPECT_EQ(SqlitePrefsStore::open(path, log)->getInt("replayGhostHidden"), 1);
    EXPECT_TRUE(run({"GhostSwitch"}));
    EXPECT_FALSE(run({}));
    std::filesystem::remove(path);
}

// The kind picks what is paid: 1 counts an ad for the bike on show, 2 counts one for the character
// on show, and 3 gives 500 cash, so 1000 becomes 1500. Flag 1 alone pays and is set back to 0; 2
// and 3 pay nothing and stay as they are.
TEST(MainMenu, ARewardIsPaidOnceByTheKindAskedFor) {
    struct Case {
        int kind;
        int flag;  // "RewardWacthed" as the ad manager leaves it
        int cash;
        int bikeAds, heroAds;
        int flagAfter;
    };
    const Case cases[] = {
        {3, 1, 1500, 0, 0, 0}, {3, 2, 1000, 0, 0, 2}, {3, 3, 1000, 0, 0, 3}, {1, 1, 1000, 1, 0, 0},
        {2, 1, 1000, 0, 1, 0}, {1, 0, 1000, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ShippedMenu m;
        m.menu().callRewardAdToUnlock(c.kind);
        EXPECT_EQ(m.prefs.getInt("RewardAdCallDB"), 1);
        // rewardVal keeps the kind until the answer comes, since the flag does not say what was
        // asked for.
        EXPECT_EQ(m.menu().rewardVal, c.kind);
        m.frames(1);  // the ad manager takes the request (with no ad service here, it finds no ad)
        m.prefs.setInt("RewardWacthed", c.flag);
        // Two frames and not one: if the flag were not cleared on payment, the second frame would
        // pay again and the cash would be 2000.
        m.frames(2);
        EXPECT_EQ(m.prefs.getInt("Cash"), c.cash) << c.kind << "/" << c.flag;
        EXPECT_EQ(m.prefs.getInt("vehicle0TotalAdsWatched"), c.bikeAds) << c.kind << "/" << c.flag;
        EXPECT_EQ(m.prefs.getInt("player0TotalAdsWatched"), c.heroAds) << c.kind << "/" << c.flag;
        EXPECT_EQ(m.prefs.getInt("RewardWacthed"), c.flagAfter) << c.kind << "/" << c.flag;
        EXPECT_EQ(m.count("Giving Cash Reward"), c.cash > 1000 ? 1 : 0);
    }
    // A kind outside the table asks for nothing; offline, the notice shows and closes itself.
    ShippedMenu m;
    m.menu().callRewardAdToUnlock(7);
    EXPECT_EQ(m.prefs.getInt("RewardAdCallDB"), 0);
    ShippedMenu offline({}, false);
    offline.menu().callRewardAdToUnlock(3);
    EXPECT_EQ(offline.prefs.getInt("RewardAdCallDB"), 0);
    EXPECT_TRUE(offline.shown("NoInternetPanel"));
    offline.seconds(2.1f);
    EXPECT_FALSE(offline.shown("NoInternetPanel"));
}

TEST(MainMenu, TheKeyboardGoesBackOneScreenAndAsksBeforeQuitting) {
    ShippedMenu m;
    m.frames(1);
    EXPECT_EQ(m.ui.focused(), m.find("PlayButton"));
    m.tap(Key::Tab);
    EXPECT_EQ(m.ui.focused(), m.find("SettingsButton"));
    m.tap(Key::Escape);
    EXPECT_TRUE(m.shown("QuitPanel"));
    m.tap(Key::Escape);
    EXPECT_FALSE(m.shown("QuitPanel"));
    EXPECT_FALSE(m.platform.quitRequested());
    // The question gone, the focus is back where Escape found it.
    EXPECT_EQ(m.ui.focused(), m.find("SettingsButton"));
    m.tap(Key::UpArrow);
    // Into career level 1's bike choice by the keys alone, then back out screen by screen.
    EXPECT_EQ(m.ui.focused(), m.find("PlayButton"));
    m.tap(Key::Return);
    EXPECT_TRUE(m.shown("ModeSelectionScreen"));
    // Return works without a Tab because the screens open with the focus on the career mode and
    // then on level 1, the furthest open level of a first launch.
    m.tap(Key::Return);
    EXPECT_TRUE(m.shown("CareerLevelScreen"));
    m.tap(Key::Return);
    EXPECT_TRUE(m.shown("VehicleSelectionScreen"));
    EXPECT_EQ(m.prefs.getInt("LoadLevel"), 1);
    // Back from the bikes skips the level list and lands on the modes.
    m.tap(Key::Escape);
    EXPECT_TRUE(m.shown("ModeSelectionScreen"));
    // A gamepad's B is the same back.
    m.input.setGamepadButton(GamepadButton::B, true);
    m.frames(1);
    m.input.setGamepadButton(GamepadButton::B, false);
    m.frames(1);
    EXPECT_TRUE(m.shown("PlayScreen"));
    m.tap(Key::Escape);
    m.frames(1);
    EXPECT_EQ(m.ui.focused(), m.find("QuitYesButton"));
    m.tap(Key::Return);
    EXPECT_TRUE(m.platform.quitRequested());
}

TEST(MainMenu, EveryScreenOpensWithTheKeyboardOnItsMainAction) {
    // A player who has played before: the first-launch defaults are in, progress as given.
    const auto played = [](std::map<std::string, int> progress) {
        std::map<std::string, int> p{{"SecondTime", 1}, {"ThirdTime", 1}, {"FourthTime", 1}, {"Vehicle 0", 1},
                                     {"player 0", 1}, {"Cash", 5000}, {"LevelsClearedAmature", 1},
                                     {"LevelsClearedFlying", 1}, {"LevelsClearedSuperHero", 1}};
        // Assignment lets a value given by a row replace the default; an insert would keep the old
        // one.
        for (const auto& [key, value] : progress) p[key] = value;
        return p;
    };
    using Steps = std::vector<std::string>;  // buttons clicked in turn; "Escape" and "Enter" are keys
    struct Case {
        const char* what;
        std::map<std::string, int> prefs;
        Steps steps;
        const char* screen;
        const char* focused;
    };
    // In the rows for a bike on sale and one just bought, Next puts bike 1 on show, and leaving
    // and coming back makes the screen open afresh with it. The second of them then presses Enter
    // on the focused buy button; the 5000 cash must cover the price, and the focus must move on to
    // the play button.
    const Case cases[] = {
        {"play screen", played({}), {}, "PlayScreen", "PlayButton"},
        {"settings", played({}), {"SettingsButton"}, "SettingsScreen", "SoundSwitch"},
        {"modes", played({}), {"PlayButton"}, "ModeSelectionScreen", "CareerModeButton"},
        {"career levels: the furthest open one", played({{"LevelsClearedAmature", 3}}), {"PlayButton", "CareerModeButton"},
         "CareerLevelScreen", "CareerLevel3"},
        {"flying levels", played({{"LevelsClearedSuperHero", 4}, {"LevelsClearedFlying", 2}}),
         {"PlayButton", "FlyingModeButton"}, "FlyingLevelScreen", "FlyingLevel2"},
        {"superhero levels", played({{"LevelsClearedAmature", 3}, {"LevelsClearedSuperHero", 4}}),
         {"PlayButton", "SuperheroModeButton"}, "SuperheroLevelScreen", "SuperheroLevel4"},
        {"an owned bike: ride, not the previous bike", played({}), {"PlayButton", "CareerModeButton", "CareerLevel1"},
         "VehicleSelectionScreen", "VehiclePlayButton"},
        {"a bike for sale: buy", played({}),
         {"PlayButton", "CareerModeButton", "CareerLevel1", "VehicleNextButton", "Escape", "CareerModeButton",
          "CareerLevel1"},
         "VehicleSelectionScreen", "VehicleBuyButton"},
        {"the bike just bought: ride", played({}),
         {"PlayButton", "CareerModeButton", "CareerLevel1", "VehicleNextButton", "Escape", "CareerModeButton",
          "CareerLevel1", "Enter"},
         "VehicleSelectionScreen", "VehiclePlayButton"},
        {"an owned hero", played({{"LevelsClearedAmature", 3}}), {"PlayButton", "SuperheroModeButton", "SuperheroLevel1"},
         "PlayerSelectionScreen", "PlayerPlayButton"},
        {"the quit question", played({}), {"Escape"}, "QuitPanel", "QuitYesButton"},
    };
    for (const Case& c : cases) {
        ShippedMenu m(c.prefs);
        for (const std::string& step : c.steps) {
            if (step == "Escape") m.tap(Key::Escape);
            else if (step == "Enter") m.tap(Key::Return);
            else m.click(step);
        }
        // Gives the focus a frame to settle after the last step, or after creation when a row has
        // no steps.
        m.frames(1);
        EXPECT_TRUE(m.shown(c.screen)) << c.what;
        EXPECT_EQ(m.ui.focused(), m.find(c.focused))
            << c.what << ": the focus is on " << (m.ui.focused() ? m.ui.focused()->name() : "nothing");
    }
}

} // namespace
} // namespace rr
