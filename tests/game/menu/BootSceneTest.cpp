// The shipped boot scene: the privacy question on the first launch, the loading figure, and the
// hand-over to the main menu the recorded memory calls for.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/ui/Image.h"
#include "engine/ui/UiModule.h"
#include "game/common/GameModes.h"
#include "engine/render/ParticleSystem.h"
#include "game/menu/FirstLevelLoading.h"
#include "game/menu/MainMenuScript.h"
#include "tests/game/menu/ShippedMenu.h"

namespace rr {
namespace {

struct ShippedBoot : test::ShippedScene {
    explicit ShippedBoot(const std::map<std::string, int>& prefsBefore = {}) : ShippedScene(scene::kBoot, prefsBefore) {}
    firstLevelLoading& boot() { return *world->findObjectOfType<firstLevelLoading>(true); }
};

TEST(BootScene, AsksForTheNumbersTheLevelsReturnToAndOpensWebPages) {
    ShippedBoot b({{"personalizedAds", 1}});
    EXPECT_EQ(b.boot().mainMenuLevelNo, scene::kMainMenu);
    EXPECT_EQ(b.boot().mainMenuNoLowEnd, scene::kMainMenuLight);
    b.click("PrivacyButton");
    ASSERT_TRUE(b.shown("PrivacyPanel"));
    b.click("PrivacyPolicyButton");
    b.click("TermsButton");
    const auto opened = b.platform.openedUrls();
    ASSERT_EQ(opened.size(), 2u);
    for (const std::string& url : opened) EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    EXPECT_NE(opened[0], opened[1]);
}

TEST(BootScene, FirstLaunchAsksOnTheKeyboardThenHandsOverToTheMenu) {
    ShippedBoot b({{"mode", mode::kPortrait}});
    EXPECT_TRUE(b.shown("PrivacyPanel"));
    EXPECT_FALSE(b.shown("LoadingPanel"));
    EXPECT_TRUE(b.shown("Title"));
    // Enter answers with the focused button, the first one of the card.
    b.frames(1);
    EXPECT_EQ(b.ui.focused(), b.find("AllowButton"));
    b.tap(Key::Return);
    EXPECT_EQ(b.prefs.getInt("personalizedAds"), 1);
    EXPECT_FALSE(b.shown("PrivacyPanel"));
    EXPECT_TRUE(b.shown("LoadingPanel"));
    b.seconds(5.3f);
    EXPECT_EQ(b.scenes->activeBuildIndex(), scene::kMainMenu);
    EXPECT_NE(b.world->findObjectOfType<MainMenuScript>(), nullptr);
    EXPECT_TRUE(b.shown("PlayScreen"));
}

TEST(BootScene, LaterLaunchesShowTheLoadingFigureAndOpenTheLighterMenu) {
    ShippedBoot b({{"personalizedAds", 1}, {"RamCheckDone", 1}, {"deviceRamValue", 1024}});
    EXPECT_FALSE(b.shown("PrivacyPanel"));
    EXPECT_TRUE(b.shown("LoadingPanel"));
    // The figure sweeps both ways within a turn, in real time: on while the game is frozen.
    auto* figure = b.object("LoadingFigure").getComponent<ui::Image>();
    std::set<bool> directions;
    float lowest = 1, highest = 0;
    b.world->time().timeScale = 0;
    for (int i = 0; i < 150; ++i) {
        b.frames(1);
        directions.insert(figure->fillClockwise);
        lowest = std::min(lowest, figure->fillAmount);
        highest = std::max(highest, figure->fillAmount);
    }
    EXPECT_EQ(directions.size(), 2u);
    EXPECT_LT(lowest, 0.05f);
    EXPECT_GT(highest, 0.95f);
    EXPECT_LE(highest, 1.0f);
    b.world->time().timeScale = 1;
    b.seconds(5.2f);
    EXPECT_EQ(b.scenes->activeBuildIndex(), scene::kMainMenuLight);
    // The same screens, with one bike model on the turntable and no particles.
    MainMenuScript* menu = b.world->findObjectOfType<MainMenuScript>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->vehicles.size(), 6u);
    for (const auto& bike : menu->vehicles) EXPECT_EQ(bike.get(), menu->vehicles[0].get());
    EXPECT_EQ(b.world->findObjectOfType<ParticleSystem>(true), nullptr);
}

} // namespace
} // namespace rr
