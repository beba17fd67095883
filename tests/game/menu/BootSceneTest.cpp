// The shipped boot scene: the privacy question on the first launch, the loading figure, and,
// while this version has no main menu, the notice that leads on to career level 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/ui/Image.h"
#include "engine/ui/UiModule.h"
#include "game/common/GameModes.h"
#include "game/menu/BootScreen.h"
#include "game/menu/FirstLevelLoading.h"
#include "tests/support/LevelWorld.h"

namespace rr {
namespace {

struct ShippedBoot : test::LevelWorld {
    UiModule& ui;
    explicit ShippedBoot(const std::map<std::string, int>& prefsBefore = {})
        : LevelWorld({}), ui(world->addModule<UiModule>(*world)) {
        for (const auto& [key, value] : prefsBefore) prefs.setInt(key, value);
        scenes = &world->addModule<SceneManager>(*world, registry, RR_CONTENT_DIR);
        if (!scenes->loadSceneNow(scene::kBoot))
            for (const auto& line : log.captured()) ADD_FAILURE() << line;
        frames(1);
    }
    firstLevelLoading& boot() { return *world->findObjectOfType<firstLevelLoading>(true); }
    BootScreen& screen() { return *world->findObjectOfType<BootScreen>(true); }
    void click(const std::string& name) {
        std::string error;
        EXPECT_TRUE(ui.click(name, error)) << error;
        frames(2);
    }
    void tap(Key key) {
        input.setKey(key, true);
        frames(1);
        input.setKey(key, false);
        frames(1);
    }
    bool logged(const std::string& part) {
        const auto lines = log.captured();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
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

TEST(BootScene, FirstLaunchAsksThenLeadsOnToCareerLevel1WhileTheMenuIsMissing) {
    ShippedBoot b({{"mode", mode::kPortrait}});
    EXPECT_TRUE(b.shown("PrivacyPanel"));
    EXPECT_FALSE(b.shown("LoadingPanel"));
    EXPECT_TRUE(b.shown("Title"));
    // Unanswered, the question stays up when the menu turns out to be missing.
    b.seconds(5.5f);
    EXPECT_TRUE(b.logged("no scene has build index 42"));
    EXPECT_TRUE(b.shown("PrivacyPanel"));
    EXPECT_FALSE(b.shown("MenuMissingPanel"));
    b.click("RefuseButton");
    EXPECT_EQ(b.prefs.getInt("personalizedAds"), 0);
    EXPECT_FALSE(b.shown("PrivacyPanel"));
    EXPECT_FALSE(b.shown("LoadingPanel"));
    EXPECT_TRUE(b.shown("MenuMissingPanel"));
    EXPECT_EQ(b.text("MenuMissingTitle"), "The main menu is not in this version yet");
    // The keyboard rides on: the one button has the focus.
    EXPECT_EQ(b.ui.focused(), b.find("PlayFirstLevelButton"));
    b.tap(Key::Return);
    b.frames(2);
    EXPECT_EQ(b.scenes->activeBuildIndex(), 1);
    EXPECT_EQ(b.prefs.getInt("mode"), mode::kCareer);
}

TEST(BootScene, LaterLaunchesShowTheLoadingFigureAndAMissingLevelKeepsTheNotice) {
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
    EXPECT_TRUE(b.logged("no scene has build index 43"));
    EXPECT_TRUE(b.shown("MenuMissingPanel"));
    b.screen().firstLevel = 77;
    b.screen().playFirstLevel();
    b.frames(2);
    EXPECT_TRUE(b.logged("no scene has build index 77"));
    EXPECT_TRUE(b.shown("MenuMissingPanel"));
    EXPECT_EQ(b.scenes->activeBuildIndex(), scene::kBoot);
    EXPECT_FALSE(b.prefs.hasKey("mode"));
}

} // namespace
} // namespace rr
