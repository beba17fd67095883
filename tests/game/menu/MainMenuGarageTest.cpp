// The main menu's level lists, bikes and characters (buying with cash, unlocking by ads) and the
// level load behind the loading screen, on the shipped menu scene.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/input/Input.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "tests/game/menu/ShippedMenu.h"

namespace rr {
namespace {

using test::ShippedMenu;

// Works the menu through its level lists, garage and loading by setting stored values, calling the
// option methods with their number codes and reading back stored values, visible objects and
// texts. The tests start from this map or a changed copy; its three markers keep the creation step
// from writing first-launch values over it. In the garage calls 0 goes back, 1 plays, 2 and 3 step
// to the previous and next bike, and 4 buys. State carries on within a test, so the order of its
// calls matters. The last test builds its own world on a store file.
const std::map<std::string, int> kInstalled = {{"SecondTime", 1}, {"ThirdTime", 1}, {"FourthTime", 1},
                                               {"LevelsClearedAmature", 1}, {"LevelsClearedPro", 1},
                                               {"LevelsClearedFlying", 1}, {"LevelsClearedSuperHero", 1},
                                               {"Vehicle 0", 1}, {"player 0", 1}, {"Cash", 1000}};

// Values in extra win over the base map and keys it lacks are added: {{"Cash", 5000}} replaces the
// 1000, {{"mode", 3}} adds a key.
std::map<std::string, int> installedWith(std::map<std::string, int> extra) {
    std::map<std::string, int> prefs = kInstalled;
    for (const auto& [k, v] : extra) prefs[k] = v;
    return prefs;
}

// The stored number counts open levels from one, while the arrays count from zero. With 3 stored,
// indices 0 to 2 are open and index 2 is the furthest. levelObjects are the locks, so an active
// one means a closed level.
TEST(MainMenuLevels, TheOpenLevelsShowAndTheFurthestIsMarked) {
    ShippedMenu m(installedWith({{"LevelsClearedAmature", 3}}));
    m.toModes();
    m.menu().modeSelectionScreenOptions(1);
    MainMenuScript& menu = m.menu();
    for (int j = 0; j < 11; ++j) {
        EXPECT_EQ(menu.levelObjects[j]->activeSelf(), j >= 3) << j;
        EXPECT_EQ(menu.selectedImages[j]->activeSelf(), j == 2) << j;
    }
    // Zero-based here; levelScreenOption(1) then stores the one-based 2 + 1 = 3 in LoadLevel.
    EXPECT_EQ(menu.selectedLevel, 2);
    menu.levelScreenOption(1);
    EXPECT_EQ(m.prefs.getInt("LoadLevel"), 3);
    EXPECT_TRUE(m.shown("VehicleSelectionScreen"));
    // Every career level cleared stores NC + 1: all open, none marked past the list.
    ShippedMenu all(installedWith({{"LevelsClearedAmature", 12}}));
    all.toModes();
    all.menu().modeSelectionScreenOptions(1);
    for (int j = 0; j < 11; ++j) EXPECT_FALSE(all.menu().levelObjects[j]->activeSelf()) << j;
    EXPECT_EQ(all.menu().selectedLevel, 11);
    // A locked level's button is under its lock: a click does not reach it.
    m.menu().levelScreenOption(0);
    m.menu().modeSelectionScreenOptions(1);
    std::string error;
    // Just 3 levels are open in this menu. The click call reports success even with the lock on
    // top, so the proof is that the level list is still shown two frames later.
    EXPECT_TRUE(m.ui.click("CareerLevel5", error)) << error;
    m.frames(2);
    EXPECT_TRUE(m.shown("CareerLevelScreen"));
}

// The build indices run through the modes in a row: career levels first (modes 0 and 1 share
// them), then superhero, then flying. With totals of 10 and 8, superhero level 1 is 10 + 1 = 11
// and flying level 4 is 10 + 8 + 4 = 22.
TEST(MainMenuLevels, ALevelButtonGivesTheBuildIndexOfItsMode) {
    struct Case {
        int mode, clicked, buildIndex;
        const char* screen;
    };
    for (const Case& c : {Case{0, 1, 1, "VehicleSelectionScreen"}, Case{1, 5, 5, "VehicleSelectionScreen"},
                          Case{3, 1, 11, "PlayerSelectionScreen"}, Case{3, 8, 18, "PlayerSelectionScreen"},
                          Case{2, 1, 19, "VehicleSelectionScreen"}, Case{2, 4, 22, "VehicleSelectionScreen"}}) {
        ShippedMenu m(installedWith({{"mode", c.mode}}));
        MainMenuScript& menu = m.menu();
        menu.careerTotalLevels = 10;
        menu.superHeroTotalLevels = 8;
        // A scene with a camera for each: the superhero mode shows the characters' camera and
        // puts the turntable away, the others the other way round.
        menu.changeCameraSystem = true;
        menu.bikeCamera = Ref<GameObject>(&m.world->createObject("BikeViewCamera"));
        menu.characterCamera = Ref<GameObject>(&m.world->createObject("CharacterViewCamera"));
        menu.selectLevel(c.clicked);
        EXPECT_EQ(m.prefs.getInt("LoadLevel"), c.buildIndex) << c.mode << "/" << c.clicked;
        // After selectLevel this field holds the build index, not the zero-based position it has
        // when a level list opens.
        EXPECT_EQ(menu.selectedLevel, c.buildIndex);
        EXPECT_TRUE(m.shown(c.screen)) << c.mode;
        EXPECT_EQ(menu.characterCamera->activeSelf(), c.mode == 3);
        EXPECT_EQ(menu.bikeCamera->activeSelf(), c.mode != 3);
        EXPECT_EQ(menu.bikePlatfrom->activeSelf(), c.mode != 3);
        EXPECT_EQ(menu.mainCanvas->renderMode,
                  c.mode == 3 ? ui::RenderMode::ScreenSpaceCamera : ui::RenderMode::ScreenSpaceOverlay);
        // On show: the character in the superhero mode, the bike in the others.
        EXPECT_EQ(menu.players[0]->activeSelf(), c.mode == 3);
        EXPECT_EQ(menu.vehicles[0]->activeSelf(), c.mode != 3);
    }
}

TEST(MainMenuGarage, TheBikesWrapAtZeroAndFive) {
    ShippedMenu m(kInstalled);
    MainMenuScript& menu = m.menu();
    menu.selectLevel(1);
    menu.carSelectionOptions(2);
    EXPECT_EQ(menu.vehicleCounter, 5);
    EXPECT_TRUE(menu.vehicles[5]->activeSelf());
    EXPECT_FALSE(menu.vehicles[0]->activeSelf());
    EXPECT_EQ(m.text("VehicleNameText"), menu.vehicleNames[5]);
    EXPECT_EQ(m.text("VehiclePriceText"), menu.vehiclePrices[5]);
    menu.carSelectionOptions(3);
    EXPECT_EQ(menu.vehicleCounter, 0);
    // 9 is no known code: it is logged and leaves the counter alone, which is why the step back
    // below still goes from 0 to 5.
    menu.carSelectionOptions(9);
    EXPECT_EQ(m.count("Invalid argument in Level Selection Screen Dialogue"), 1);
    // A scene with fewer bike models than the six indices shows nothing for the missing ones.
    menu.vehicles.resize(2);
    // The counter runs over six indices, not over the size of this list, so it must reach 5 even
    // with two models left.
    menu.carSelectionOptions(2);
    EXPECT_EQ(menu.vehicleCounter, 5);
}

TEST(MainMenuGarage, PlayNextLevelShowsTheBikeThatWillRide) {
    ShippedMenu m(kInstalled);
    MainMenuScript& menu = m.menu();
    menu.selectLevel(1);
    // Two steps put bike 2 on show, and the counter must keep it through the way back to the modes
    // and into the next level.
    menu.carSelectionOptions(3);
    menu.carSelectionOptions(3);
    menu.changeCameraSystem = true;
    menu.carSelectionOptions(0);  // back to the modes: a scene that switches views puts the turntable away
    EXPECT_FALSE(menu.bikePlatfrom->activeSelf());
    menu.modeSelectionScreenOptions(1);
    menu.levelScreenOption(1);
    EXPECT_TRUE(m.shown("VehicleSelectionScreen"));
    EXPECT_TRUE(menu.bikePlatfrom->activeSelf());
    // activeInHierarchy also needs the parents to be active, so a model switched on under a hidden
    // parent would fail here.
    EXPECT_TRUE(menu.vehicles[2]->activeInHierarchy());
    EXPECT_EQ(m.text("VehicleNameText"), menu.vehicleNames[2]);
    EXPECT_EQ(m.text("VehiclePriceText"), menu.vehiclePrices[2]);
}

TEST(MainMenuGarage, BuyingWithCashIsPaidOnceAndOnlyWhenItCovers) {
    ShippedMenu m(kInstalled);
    MainMenuScript& menu = m.menu();
    menu.selectLevel(1);
    menu.carSelectionOptions(3);  // bike 1
    // The price is kept as text. It has to be above the base map's 1000 cash, or the first press
    // would already buy.
    const int price = std::stoi(menu.vehiclePrices[1]);
    EXPECT_TRUE(m.shown("VehicleBuyButton"));
    EXPECT_TRUE(m.shown("VehiclePriceTag"));
    // Not enough: the message for ten seconds, the cash untouched.
    menu.carSelectionOptions(4);
    EXPECT_EQ(m.prefs.getInt("Cash"), 1000);
    EXPECT_EQ(m.prefs.getInt("Vehicle 1"), 0);
    EXPECT_TRUE(m.shown("VehicleMessage"));
    EXPECT_EQ(m.text("VehicleMessageText"), menu.lessCashMessage);
    m.seconds(9.9f);
    EXPECT_TRUE(m.shown("VehicleMessage"));
    m.seconds(0.2f);
    EXPECT_FALSE(m.shown("VehicleMessage"));
    // Exactly the price: bought, nothing left, and a second press (same frame) pays nothing more.
    m.prefs.setInt("Cash", price);
    // No frame runs between the presses. A second payment would leave the cash at minus the price
    // instead of 0.
    menu.carSelectionOptions(4);
    menu.carSelectionOptions(4);
    EXPECT_EQ(m.prefs.getInt("Vehicle 1"), 1);
    EXPECT_EQ(m.prefs.getInt("Cash"), 0);
    m.frames(1);
    EXPECT_FALSE(m.shown("VehicleBuyButton"));
    EXPECT_FALSE(m.shown("VehiclePriceTag"));
    EXPECT_FALSE(m.shown("VehicleRewardAds"));
    EXPECT_EQ(m.text("VehiclePanelCashText"), "0");
    EXPECT_GE(m.count("bike purchased "), 1);
}

TEST(MainMenuGarage, RewardedAdsUnlockABikeAndACharacter) {
    ShippedMenu m(installedWith({{"vehicle1TotalAdsWatched", 2}}));
    MainMenuScript& menu = m.menu();
    menu.selectLevel(1);
    menu.carSelectionOptions(3);
    const int needed = menu.vehicleRewardAdValues[1];
    EXPECT_EQ(m.text("VehicleAdsLeftText"), std::to_string(needed - 2));
    // The stored count starts at 2, so the first ad here makes 3, and the bike must stay locked
    // until the count equals the number needed. If 5 were needed, the loop would run for 3, 4 and
    // 5.
    for (int watched = 3; watched <= needed; ++watched) {
        EXPECT_EQ(m.prefs.getInt("Vehicle 1"), 0) << watched;
        menu.callRewardAdToUnlock(1);
        m.frames(1);  // the ad manager takes the request
        // The test plays the ad manager's part: 1 is the answer that pays. It is written after the
        // frame that takes the request, and the menu counts it in the next one.
        m.prefs.setInt("RewardWacthed", 1);
        m.frames(1);
        EXPECT_EQ(m.prefs.getInt("vehicle1TotalAdsWatched"), watched);
    }
    EXPECT_EQ(m.prefs.getInt("Vehicle 1"), 1);
    EXPECT_FALSE(m.shown("VehicleBuyButton"));
    EXPECT_FALSE(m.shown("VehicleRewardAds"));
    // The characters wrap at their count and unlock the same way.
    menu.carSelectionOptions(0);
    menu.modeSelectionScreenOptions(1);
    // Written after the mode choice because option 1 stores mode 0. The superhero option itself
    // would be refused, since it needs a career count of 3 and this store has 1.
    m.prefs.setInt("mode", 3);
    menu.selectLevel(1);
    const int last = static_cast<int>(menu.players.size()) - 1;
    ASSERT_GE(last, 3);
    menu.playerSelectionOptions(2);
    EXPECT_EQ(menu.playerCounter, last);
    EXPECT_TRUE(menu.players[last]->activeSelf());
    EXPECT_FALSE(menu.players[0]->activeSelf());
    menu.playerSelectionOptions(1);  // not owned: the message, and nothing loads
    EXPECT_EQ(m.text("PlayerMessageText"), menu.playerSelectMessage);
    EXPECT_FALSE(m.shown("LoadingScreen"));
    for (int i = 0; i < menu.playerRewardAdValues[last]; ++i) {
        menu.callRewardAdToUnlock(2);
        m.frames(1);
        m.prefs.setInt("RewardWacthed", 1);
        m.frames(1);
    }
    EXPECT_EQ(m.prefs.getInt("player " + std::to_string(last)), 1);
    EXPECT_FALSE(m.shown("PlayerBuyButton"));
}

TEST(MainMenuGarage, PlayWithAnOwnedBikeLoadsTheLevelAndAMissingLevelLeadsBack) {
    ShippedMenu m(kInstalled);
    MainMenuScript& menu = m.menu();
    menu.selectLevel(1);
    menu.carSelectionOptions(3);
    menu.carSelectionOptions(1);  // bike 1 is not owned
    EXPECT_EQ(m.text("VehicleMessageText"), menu.selectVehicleMessage);
    EXPECT_FALSE(m.shown("LoadingScreen"));
    menu.carSelectionOptions(2);
    // Set away from 1 so that the check below can show that starting a level puts the time scale
    // back.
    m.world->time().timeScale = 0.5f;
    // A level this build does not have: back on the bike screen, saying so.
    m.prefs.setInt("LoadLevel", 39);
    menu.carSelectionOptions(1);
    EXPECT_TRUE(m.shown("VehicleSelectionScreen"));
    EXPECT_FALSE(m.shown("LoadingScreen"));
    EXPECT_EQ(m.text("VehicleMessageText"), "This level is not in this version yet");
    m.prefs.setInt("LoadLevel", 1);
    menu.carSelectionOptions(1);
    EXPECT_EQ(m.prefs.getInt("SelectedVehicle"), 0);
    EXPECT_TRUE(m.shown("LoadingScreen"));
    EXPECT_FALSE(m.shown("VehicleSelectionScreen"));
    EXPECT_FLOAT_EQ(m.timeScale(), 1.0f);
    // The load is still under way here. A few frames later the level has replaced the menu scene,
    // so the scene manager is asked and not the menu.
    EXPECT_TRUE(m.scenes->loading());
    m.frames(3);
    EXPECT_EQ(m.scenes->activeBuildIndex(), 1);
}

// The figure climbs in three stretches: to 60 in 119 frames, about half a point a frame; then 20
// points in 400 frames, 0.05 a frame; then 1 point in 100 frames, 0.01 a frame. It must stay under
// 100 while the load is unfinished.
TEST(MainMenuGarage, TheLoadingFigureRisesFastThenSlowly) {
    ShippedMenu m(kInstalled);
    MainMenuScript& menu = m.menu();
    menu.loadingProgress = AsyncLoad();  // a load that never finishes
    menu.startRoutine(menu.showProgress());
    m.frames(119);
    EXPECT_NEAR(menu.counter, 60, 1e-3);
    m.frames(400);
    EXPECT_NEAR(menu.counter, 80, 0.06);
    const float before = menu.counter;
    m.frames(100);
    EXPECT_NEAR(menu.counter - before, 1.0f, 0.01f);
    EXPECT_LT(menu.counter, 100);
}

TEST(MainMenuGarage, APurchaseIsInTheStoreFileAtTheEndOfItsFrame) {
    const std::string path = (std::filesystem::temp_directory_path() / "menu_purchase_test.db").string();
    std::filesystem::remove(path);
    test::LevelRegistry types;
    Log log;
    log.setEcho(false);
    FakePlatform platform{&log};
    auto prefs = SqlitePrefsStore::open(path, log);
    for (const auto& [k, v] : installedWith({{"Cash", 5000}})) prefs->setInt(k, v);
    prefs->commit();
    World world(*prefs, platform, log, 1);
    world.addModule<Input>();
    world.addModule<UiModule>(world);
    auto& scenes = world.addModule<SceneManager>(world, types.registry, RR_CONTENT_DIR);
    ASSERT_TRUE(scenes.loadSceneNow(scene::kMainMenu));
    world.step(1.0f / 60);
    MainMenuScript& menu = *world.findObjectOfType<MainMenuScript>();
    menu.selectLevel(1);
    menu.carSelectionOptions(3);
    menu.carSelectionOptions(4);
    world.step(1.0f / 60);
    // What another process would find if this one were killed now.
    Log otherLog;
    otherLog.setEcho(false);
    // A second store on the same path, opened while the first is still open, sees what has reached
    // the file and not what the first one holds in memory.
    auto reader = SqlitePrefsStore::open(path, otherLog);
    EXPECT_EQ(reader->getInt("Vehicle 1"), 1);
    EXPECT_EQ(reader->getInt("Cash"), 5000 - std::stoi(menu.vehiclePrices[1]));
    reader.reset();
    std::filesystem::remove(path);
}

} // namespace
} // namespace rr
