// Panels from the keyboard and a gamepad: a focus on the reachable buttons, moved by Tab in
// reading order and by the arrows and the pad to the nearest button that way, clicked by Enter
// or A; covered buttons are skipped; a panel that names its main action starts the focus there
// when it opens.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/DefaultFocus.h"
#include "tests/engine/ui/UiFixture.h"

namespace rr {
namespace {

struct Panel : test::UiFixture {
    std::vector<std::string> clicks;
    GameObject& root = canvas();
    ui::Button* add(const std::string& name, Vec2 at) { return add(name, root, at); }
    ui::Button* add(const std::string& name, GameObject& parent, Vec2 at) {
        auto* b = panel(name, parent, at, {200, 60}).addComponent<ui::Button>();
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

TEST(Navigation, APanelStartsTheFocusOnTheFirstOfItsMainActionsInReachWhenItOpens) {
    Panel p;
    // A bike screen: previous stands above buy and ride in reading order; the screen names
    // buy, then ride, as its main action.
    GameObject& screen = p.element("Screen", p.root, {0, 0}, {1280, 720});
    p.add("Previous", screen, {-400, 200});
    ui::Button* buy = p.add("Buy", screen, {-400, 0});
    ui::Button* ride = p.add("Ride", screen, {400, -250});
    screen.addComponent<ui::DefaultFocus>()->buttons = {Ref<ui::Button>(buy), Ref<ui::Button>(ride)};
    p.ui.setKeyboardNavigation(true);
    p.w.frames(1);
    EXPECT_EQ(p.focused(), "Buy");
    p.press(Key::Tab);  // the keys move on from there in reading order
    EXPECT_EQ(p.focused(), "Ride");
    p.press(Key::Tab);
    EXPECT_EQ(p.focused(), "Previous");
    p.press(Key::Tab);
    EXPECT_EQ(p.focused(), "Buy");
    // Bought: the buy button goes and the focus passes to ride, not to the first in reading order.
    buy->gameObject().setActive(false);
    p.w.frames(1);
    EXPECT_EQ(p.focused(), "Ride");
    // Browsing on: buy coming back for the next bike leaves the focus where the player put it.
    p.press(Key::Tab);
    ASSERT_EQ(p.focused(), "Previous");
    buy->gameObject().setActive(true);
    p.w.frames(1);
    EXPECT_EQ(p.focused(), "Previous");

    // A panel that opens beside the screen, covering nothing, takes the focus on its own start.
    GameObject& note = p.element("Note", p.root, {300, 200}, {400, 200});
    note.setActive(false);
    ui::Button* ok = p.add("Ok", note, {0, 0});
    note.addComponent<ui::DefaultFocus>()->buttons = {Ref<ui::Button>(ok)};
    note.setActive(true);
    p.w.frames(1);
    EXPECT_EQ(p.focused(), "Ok");
    // Closed again, the focus goes back to where it was.
    note.setActive(false);
    p.w.frames(1);
    EXPECT_EQ(p.focused(), "Previous");
    // The screen opened anew starts on its main action, wherever the focus was.
    screen.setActive(false);
    p.w.frames(1);
    EXPECT_EQ(p.focused(), "");
    screen.setActive(true);
    p.w.frames(1);
    EXPECT_EQ(p.focused(), "Buy");
    p.press(Key::Return);
    EXPECT_EQ(p.clicks, (std::vector<std::string>{"Buy"}));
    // None of its named buttons in reach: the first in reading order, as on any panel.
    buy->interactable = false;
    ride->gameObject().setActive(false);
    p.w.frames(1);
    EXPECT_EQ(p.focused(), "Previous");
}

TEST(Navigation, TheFocusComesBackToTheButtonItLeftWhenWhatCoveredItGoes) {
    Panel p;
    p.add("Play", {0, 100});
    p.add("Volume", {0, -100});
    p.ui.setKeyboardNavigation(true);
    p.w.frames(1);
    p.press(Key::Tab);
    ASSERT_EQ(p.focused(), "Volume");
    // A full-screen panel over it, as the volumes are over the pause panel.
    GameObject& top = p.canvas("Overlay", 10);
    p.panel("Cover", top, {0, 0}, {1280, 720});
    p.add("Done", top, {0, -200});
    p.w.frames(1);
    EXPECT_EQ(p.focused(), "Done");
    p.w->destroy(top);
    p.w.frames(2);
    EXPECT_EQ(p.focused(), "Volume");
    // Switched off and on (a panel of the level closed and another opened), it starts afresh.
    p.ui.setKeyboardNavigation(false);
    p.w.frames(1);
    p.ui.setKeyboardNavigation(true);
    p.w.frames(1);
    EXPECT_EQ(p.focused(), "Play");
}

TEST(Navigation, TheArrowsMoveToTheNearestButtonThatWayInAGrid) {
    Panel p;
    // Two rows of three cards, Back at the bottom left and Play at the bottom right.
    const char* cards[2][3] = {{"A1", "A2", "A3"}, {"B1", "B2", "B3"}};
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) p.add(cards[row][col], {(col - 1) * 350.0f, 110 - row * 200.0f});
    p.add("Back", {-520, -300});
    p.add("Play", {520, -300});
    p.ui.setKeyboardNavigation(true);
    p.w.frames(1);
    ASSERT_EQ(p.focused(), "A1");
    struct Move {
        Key key;
        const char* to;
    };
    const Move moves[] = {
        {Key::DownArrow, "B1"}, {Key::RightArrow, "B2"}, {Key::UpArrow, "A2"},   {Key::RightArrow, "A3"},
        {Key::DownArrow, "B3"}, {Key::DownArrow, "Play"}, {Key::LeftArrow, "B3"}, // the nearest that way
        {Key::LeftArrow, "B2"}, {Key::LeftArrow, "B1"},  {Key::DownArrow, "Back"}, {Key::UpArrow, "B1"},
        {Key::UpArrow, "A1"},
        {Key::UpArrow, "Play"},  // nothing further up: back one in reading order, round the end
        {Key::Tab, "A1"},        // Tab keeps to reading order
    };
    for (const Move& m : moves) {
        const std::string from = p.focused();
        p.press(m.key);
        EXPECT_EQ(p.focused(), m.to) << "from " << from;
    }
}

} // namespace
} // namespace rr
