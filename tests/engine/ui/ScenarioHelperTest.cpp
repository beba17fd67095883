// A menu loaded from a scene file: its buttons clicked by name as a scenario does, their
// scene-wired calls run, a covered one does not fire, and texts read back.
#include <gtest/gtest.h>

#include "engine/scene/Registry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/register.h"
#include "tests/engine/ui/UiFixture.h"

namespace rr {
namespace {

class OptionRecorder : public Behaviour {
public:
    std::vector<int> options;
    void selectOption(int option) { options.push_back(option); }
    static void describe(TypeInfo<OptionRecorder>& t) { t.method("selectOption", &OptionRecorder::selectOption); }
};

class Menu : public ::testing::Test {
protected:
    Registry registry;  // outlives the world
    test::UiFixture f;
    SceneManager& scenes =
        f.w->addModule<SceneManager>(*f.w, registry, std::string(RR_TEST_DATA_DIR) + "/fixtures/content");

    void SetUp() override {
        registerUiTypes(registry);
        registry.add<OptionRecorder>("OptionRecorder");
        ASSERT_TRUE(scenes.loadSceneNow(0)) << testing::PrintToString(f.w.log.captured());
    }
    GameObject& object(const char* name) { return *f.w->find(name); }
    const std::vector<int>& options() { return f.w->findObjectOfType<OptionRecorder>()->options; }
};

TEST_F(Menu, ClickingAButtonByNameRunsItsSceneWiredCall) {
    std::string error;
    ASSERT_TRUE(f.ui.click("CareerButton", error)) << error;
    EXPECT_TRUE(options().empty());  // the tap belongs to the next frame
    f.w.frames(1);
    EXPECT_EQ(options(), std::vector<int>{3});
}

TEST_F(Menu, ALockOverAButtonCatchesTheClick) {
    std::string error;
    ASSERT_TRUE(f.ui.click("LockedButton", error)) << error;
    f.w.frames(1);
    EXPECT_TRUE(options().empty());
    object("Lock").setActive(false);
    ASSERT_TRUE(f.ui.click("LockedButton", error)) << error;
    f.w.frames(1);
    EXPECT_EQ(options(), std::vector<int>{7});
}

TEST_F(Menu, ClicksThatCannotBeMadeSayWhy) {
    std::string error;
    EXPECT_FALSE(f.ui.click("NoSuchButton", error));
    EXPECT_EQ(error, "no active object named \"NoSuchButton\"");
    GameObject& locked = object("LockedButton");
    locked.setActive(false);
    EXPECT_FALSE(f.ui.click(locked, error));
    EXPECT_EQ(error, "\"LockedButton\" is not active");
    EXPECT_FALSE(f.ui.click(object("Menu"), error));
    EXPECT_EQ(error, "\"Menu\" has no RectTransform");
}

TEST_F(Menu, ShownTextsReadBack) {
    std::string error;
    EXPECT_EQ(f.ui.shownText(object("CareerLabel"), error), "Career");
    EXPECT_EQ(f.ui.shownText(object("CareerButton"), error), std::nullopt);
    EXPECT_EQ(error, "\"CareerButton\" has no Text");
}

TEST_F(Menu, TheFileLaysOutInLandscapeAndPortrait) {
    for (Orientation o : {Orientation::Landscape, Orientation::Portrait}) {
        // A portrait request turns the virtual screen as it would turn the window.
        f.w.platform.setOrientation(o);
        const Vec2 screen = f.ui.screenSize();
        EXPECT_EQ(screen, o == Orientation::Portrait ? Vec2(720, 1280) : Vec2(1280, 720));
        f.ui.layout();
        // Pinned 40 units from the top-left corner; the scaler keeps 1 pixel per unit at both.
        EXPECT_EQ(f.rt(object("CareerButton")).rect(), (ui::UiRect{{40, 40}, {340, 130}}));
        EXPECT_EQ(f.rt(object("Lock")).rect().center(), (Vec2(screen.x / 2, screen.y / 2 + 100)));
    }
}

} // namespace
} // namespace rr
