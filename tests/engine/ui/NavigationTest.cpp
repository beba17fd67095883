// Panels from the keyboard and a gamepad: a focus on the reachable buttons in reading order,
// moved by the arrows, Tab and the pad, clicked by Enter or A; covered buttons are skipped.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "tests/engine/ui/UiFixture.h"

namespace rr {
namespace {

struct Panel : test::UiFixture {
    std::vector<std::string> clicks;
    GameObject& root = canvas();
    ui::Button* add(const std::string& name, Vec2 at) {
        auto* b = panel(name, root, at, {200, 60}).addComponent<ui::Button>();
        b->addListener([this, name] { clicks.push_back(name); });
        return b;
    }
    std::string focused() const { return ui.focused() ? ui.focused()->name() : ""; }
    void press(Key k) {
        input.pressKey(k);
        w.frames(1);
    }
};

TEST(Navigation, ArrowsTabAndThePadMoveTheFocusInReadingOrderAndEnterClicks) {
    Panel p;
    p.add("Bottom", {0, -100});
    p.add("TopRight", {250, 100});
    p.add("TopLeft", {-250, 100});
    p.w.frames(1);
    EXPECT_EQ(p.focused(), "");  // off until the game turns it on
    p.ui.setKeyboardNavigation(true);
    p.w.frames(1);
    EXPECT_EQ(p.focused(), "TopLeft");
    EXPECT_TRUE(p.ui.focused()->getComponent<ui::Button>()->focused());
    p.press(Key::RightArrow);
    EXPECT_EQ(p.focused(), "TopRight");
    p.press(Key::Tab);
    EXPECT_EQ(p.focused(), "Bottom");
    p.press(Key::DownArrow);
    EXPECT_EQ(p.focused(), "TopLeft");  // round again
    p.press(Key::UpArrow);
    EXPECT_EQ(p.focused(), "Bottom");
    p.input.setGamepadButton(GamepadButton::DPadUp, true);
    p.w.frames(1);
    p.input.setGamepadButton(GamepadButton::DPadUp, false);
    EXPECT_EQ(p.focused(), "TopRight");
    p.press(Key::Return);
    p.input.setGamepadButton(GamepadButton::A, true);
    p.w.frames(1);
    EXPECT_EQ(p.clicks, (std::vector<std::string>{"TopRight", "TopRight"}));
    p.ui.setKeyboardNavigation(false);
    p.w.frames(1);
    EXPECT_EQ(p.focused(), "");
}

TEST(Navigation, ACoveredButtonTakesNoFocusAndAFocusedButtonThatGoesPassesItOn) {
    Panel p;
    p.add("Under", {0, 0});
    p.ui.setKeyboardNavigation(true);
    p.w.frames(1);
    EXPECT_EQ(p.focused(), "Under");
    // An overlay on a higher canvas covers the screen: only its own button can be reached.
    GameObject& top = p.canvas("Overlay", 10);
    p.panel("Cover", top, {0, 0}, {1280, 720});
    auto* back = p.element("Back", top, {0, -200}, {200, 60}).addComponent<ui::Button>();
    back->gameObject().addComponent<ui::Image>();
    p.w.frames(1);
    EXPECT_EQ(p.focused(), "Back");
    p.press(Key::Tab);
    EXPECT_EQ(p.focused(), "Back");
    p.w->destroy(top);
    p.w.frames(2);
    EXPECT_EQ(p.focused(), "Under");
}

} // namespace
} // namespace rr
