// The level controller's spawn, control schemes, rewards and links.
#include <gtest/gtest.h>

#include "game/camera/BikeCamera.h"
#include "engine/ui/Image.h"
#include "game/hud/BikeGUI.h"
#include "kit/camera/VirtualCamera.h"
#include "tests/game/play/PlayLevels.h"

namespace rr {
namespace {

using test::Level;

// Checks how the controller sets up the ride and what its buttons do: the spawned bike with its
// camera and HUD links, the way from cut scene to control selection to play, the widgets of each
// scheme, rewarded ads and outgoing links. Rewards pass through stored preferences: the controller
// raises RewardAdCallDB, the test answers as the ad manager by setting RewardWacthed, and the
// controller acts on that in the next frame. Tests that press buttons without play() first run one
// frame, so that start-up is done.
TEST(LevelControls, ChosenBikeSpawnsAtThePointAndTheCameraFollowsIt) {
    Level l(1, {{"SelectedVehicle", 3}});
    l.frames(1);
    GameControllerScript& gc = l.gc();
    ASSERT_TRUE(gc.playerRef);
    EXPECT_EQ(gc.playerRef->tag(), "Player");
    const Transform& spawn = l.object("Spawn").transform();
    EXPECT_EQ(gc.playerRef->transform().position(), spawn.position());
    // Compared as an angle rather than part by part, which leaves room for rounding in the
    // rotation.
    EXPECT_LT(angleBetween(gc.playerRef->transform().rotation(), spawn.rotation()), 0.01f);
    auto* camera = l.object("ChaseCamera").getComponent<BikeCamera>();
    EXPECT_TRUE(l.shown("ChaseCamera"));
    EXPECT_EQ(camera->target.get(), &gc.playerRef->transform());
    ASSERT_EQ(camera->cameraSwitchView.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(camera->cameraSwitchView[static_cast<size_t>(i)]);
        EXPECT_EQ(camera->cameraSwitchView[static_cast<size_t>(i)]->gameObject().name(), "View" + std::to_string(i + 1));
        // The views must belong to the bike just spawned, in the order View1 to View3, or
        // switching views would follow something else.
        EXPECT_TRUE(camera->cameraSwitchView[static_cast<size_t>(i)]->isChildOf(gc.playerRef->transform()));
    }
    EXPECT_EQ(camera->BikerMan->gameObject().name(), "Rider");
    auto* gui = gc.playerRef->getComponent<BikeGUI>();
    // The gauges are scene objects while BikeGUI sits on the spawned bike, so these links can only
    // be made once the bike exists.
    EXPECT_EQ(gui->speedText.get(), l.object("Speed").getComponent<ui::Text>());
    EXPECT_EQ(gui->tachometerNeedle.get(), l.object("Needle").getComponent<ui::Image>());
    // The chase camera's virtual camera waits for the control selection.
    auto* vcam = l.object("ChaseCamera").getComponent<VirtualCamera>();
    EXPECT_FALSE(vcam->enabled());
    // Nobody skips the cut scene here, so it runs out by itself: 2 * 60 frames plus five to spare,
    // after which the control selection opens.
    l.frames(2 * 60 + 5);  // cutSceneSubsTime is 2 s
    EXPECT_TRUE(vcam->enabled());
    EXPECT_FALSE(l.shown("CutSceneCamera"));
    EXPECT_EQ(gc.currentState, GameState::isControlSelection);
    EXPECT_TRUE(l.shown("ControlPanel"));
    EXPECT_FALSE(l.shown("ObjectivePart"));
}

TEST(LevelControls, StoredBikeBeyondTheListRidesBikeZero) {
    // The level has no bike 9, so the stored choice falls back to bike 0 and a bike still spawns.
    Level l(1, {{"SelectedVehicle", 9}});
    l.frames(1);
    EXPECT_TRUE(l.gc().playerRef);
    EXPECT_TRUE(l.log.contains("No bike 9 in this level; spawning bike 0"));
}

TEST(LevelControls, SchemesShowTheirWidgets) {
    Level l(1);
    l.frames(1);
    // Skips the cut scene, so the scheme can be chosen without waiting two seconds.
    l.gc().GameplayButtons(0);
    l.gc().selectControls(1);
    EXPECT_EQ(l.prefs.getInt("typeOfControl"), 1);
    EXPECT_EQ(l.gc().currentState, GameState::isGamePlay);
    EXPECT_TRUE(l.shown("Tilt"));
    EXPECT_FALSE(l.shown("Buttons"));
    EXPECT_FALSE(l.shown("Steering"));
    EXPECT_TRUE(l.shown("Common"));
    EXPECT_TRUE(l.shown("GameplayPanel"));
    l.gc().pauseGame();
    // Choosing a scheme from the pause panel also resumes play; no separate resume call is needed.
    l.gc().selectControlsInPause(2);
    EXPECT_EQ(l.gc().currentState, GameState::isGamePlay);
    EXPECT_TRUE(l.shown("Steering"));
    EXPECT_FALSE(l.shown("Tilt"));
    l.gc().pauseGame();  // pausing hides the steering widget as well
    EXPECT_FALSE(l.shown("Steering"));
    EXPECT_FALSE(l.shown("Common"));
    // Written straight to the preferences because ToggleControlElements reads the stored scheme.
    // With 7, which names no scheme, it logs the problem and does not even show the common
    // widgets.
    l.prefs.setInt("typeOfControl", 7);
    l.gc().ToggleControlElements(1);
    EXPECT_TRUE(l.log.contains("Problem in the ShowControlElements Funtion"));
    EXPECT_FALSE(l.shown("Common"));
}

TEST(LevelControls, SecondSkipOnlySwitchesCameras) {
    Level l(1);
    l.frames(1);
    l.gc().GameplayButtons(0);
    l.gc().selectControls(0);
    // Well past the 120 frames of the cut scene, so its scheduled control selection has come due
    // and must not open the panel over a running game.
    l.frames(200);  // the scheduled selection comes after play began
    EXPECT_EQ(l.gc().currentState, GameState::isGamePlay);
    EXPECT_FALSE(l.shown("ControlPanel"));
}

TEST(LevelControls, DoubleRewardTwice) {
    Level l(1, {{"Cash", 0}});
    l.play();
    l.gc().LevelClear();
    EXPECT_EQ(l.prefs.getInt("Cash"), 1000);
    // Each grant doubles gamescore and adds the doubled amount to Cash: 1000 becomes 2000 and Cash
    // 3000, then 4000 and Cash 7000.
    for (int expected : {2000, 4000}) {
        l.gc().callRewardAd(3);
        EXPECT_EQ(l.prefs.getInt("RewardAdCallDB"), 1);
        // Taken down by the test, so that the next round's check sees a newly posted request and
        // not this one.
        l.prefs.setInt("RewardAdCallDB", 0);
        l.prefs.setInt("RewardWacthed", 1);  // the ad manager grants it
        l.frames(1);
        // The mark is used up in the same frame, so one watched ad pays once.
        EXPECT_EQ(l.prefs.getInt("RewardWacthed"), 0);
        EXPECT_EQ(l.prefs.getInt("gamescore"), expected);
        EXPECT_EQ(l.text("LevelClearScore"), std::to_string(expected));
    }
    EXPECT_EQ(l.prefs.getInt("Cash"), 1000 + 2000 + 4000);
    EXPECT_EQ(l.text("LevelClearScore2"), "7000");
}

TEST(LevelControls, SkipLevelRewardCountsAsClearedWithoutCash) {
    Level l(5, {{"LevelsClearedAmature", 5}, {"Cash", 10}});
    l.play();
    l.gc().gameOver();
    l.gc().callRewardAd(4);
    l.prefs.setInt("RewardWacthed", 1);
    // Game over has stopped game time, yet the reward is still picked up, since this check does
    // not wait for time to pass.
    l.frames(1);
    EXPECT_EQ(l.prefs.getInt("LevelsClearedAmature"), 6);
    EXPECT_EQ(l.prefs.getInt("LvlCompleteAdCallDB"), 1);
    // The level counts as cleared, moving the stored progress from 5 to 6, but the 1000 for a
    // ridden clear is not paid.
    EXPECT_EQ(l.prefs.getInt("Cash"), 10);
    l.frames(2);
    EXPECT_EQ(l.scenes->activeBuildIndex(), 6);
}

TEST(LevelControls, RewardsThatGrantNothing) {
    Level l(1, {{"Cash", 50}});
    l.play();
    // Code 1 does post a request, but its reward changes neither cash nor state; the watched mark
    // is still used up.
    l.gc().callRewardAdToUnlock(1);
    l.prefs.setInt("RewardWacthed", 1);
    l.frames(1);
    EXPECT_EQ(l.prefs.getInt("RewardWacthed"), 0);
    EXPECT_EQ(l.prefs.getInt("Cash"), 50);
    EXPECT_EQ(l.gc().currentState, GameState::isGamePlay);
    // Reset first, so that a 0 after the next call shows that code 5 posted nothing. The reward
    // value also keeps the 1 from the earlier call.
    l.prefs.setInt("RewardAdCallDB", 0);
    l.gc().callRewardAdToUnlock(5);
    EXPECT_EQ(l.prefs.getInt("RewardAdCallDB"), 0);
    EXPECT_EQ(l.gc().rewardVal(), 1);
    l.prefs.setInt("RewardWacthed", 2);  // no ad could be shown: left in place
    l.frames(1);
    EXPECT_EQ(l.prefs.getInt("RewardWacthed"), 2);
}

TEST(LevelControls, OfflineRewardShowsTheNoticesForTwoSeconds) {
    Level l(1);
    l.platform.setOnline(false);
    l.play();
    l.gc().gameOver();
    l.world->time().timeScale = 1;  // the notice's time-out runs on game time
    l.gc().callRewardAd(3);
    EXPECT_TRUE(l.shown("NoInternetGO"));
    EXPECT_TRUE(l.shown("NoInternetLC"));
    EXPECT_EQ(l.prefs.getInt("RewardAdCallDB"), 0);
    // Two seconds are 120 frames; the extra five make sure the time-out has passed.
    l.frames(125);
    EXPECT_FALSE(l.shown("NoInternetGO"));
    EXPECT_FALSE(l.shown("NoInternetLC"));
    l.gc().callRewardAdToUnlock(3);  // the one of the current state, with no time-out
    l.frames(200);
    EXPECT_TRUE(l.shown("NoInternetGO"));
    EXPECT_FALSE(l.shown("NoInternetLC"));
}

TEST(LevelControls, LinksOpenTheSceneAddresses) {
    Level l(1);
    l.gc().RateUsFunc();
    l.gc().MoreGamesLink();
    l.gc().crossPromotion();
    // The whole list is compared, so the order of the three calls counts as well as the addresses.
    EXPECT_EQ(l.platform.openedUrls(), (std::vector<std::string>{"https://store.example/ramprider",
                                                                 "https://store.example/developer",
                                                                 "https://store.example/other"}));
    EXPECT_EQ(l.prefs.getInt("RateUs"), 1);
    EXPECT_FALSE(l.shown("RateUs"));
    l.gc().appStoreUrl = "file:///etc/passwd";
    l.gc().RateUsFunc();
    // Still three: the file address was logged and never reached the platform.
    EXPECT_EQ(l.platform.openedUrls().size(), 3u);
    EXPECT_TRUE(l.log.contains("Refused to open address: file:///etc/passwd"));
    l.gc().OffBeforeENVPanel();
    EXPECT_FALSE(l.shown("BeforeEnv"));
}

TEST(LevelControls, SoundCodesOutsideTheTableAreLogged) {
    Level l(1);
    l.gc().playSound(9);
    EXPECT_TRUE(l.log.contains("Wrong entry in playSound"));
}

} // namespace
} // namespace rr
