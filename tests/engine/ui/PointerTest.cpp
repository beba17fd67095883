// The pointer on the UI: clicks go to the topmost element, covered buttons do not fire,
// press and release must meet on the same button, and states tint their graphics.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace rr {
namespace {

// Drives the pointer through the fixture's input, runs frames and counts how often the button's
// listener fired. The members initialise in declaration order, each from the one before, so the
// fixture must stay first and the button after its object. Input set between frames takes effect
// when the next frame runs, so every check follows a frames() call. The Covered cases reuse this
// setup and lay something over, under or around the button before tapping its centre.
class ButtonClicks : public ::testing::Test {
protected:
    test::UiFixture f;
    GameObject& canvas = f.canvas();
    GameObject& buttonObject = f.panel("Play", canvas, {0, 0}, {200, 100});
    ui::Button* button = buttonObject.addComponent<ui::Button>();
    int clicks = 0;

    void SetUp() override {
        button->addListener([this] { ++clicks; });
    }
    Vec2 centre() { return f.screenPoint({0, 0}); }
};

TEST_F(ButtonClicks, PressAndReleaseOverTheButtonClickItOnce) {
    f.input.setPointer(centre(), true);
    f.w.frames(1);
    EXPECT_EQ(clicks, 0);  // a click is the release
    // The button reaches 100 units sideways and 50 up and down from its centre, so an offset of
    // (50, 10) is still inside. The extra frames show that one release does not click again.
    f.input.setPointer(centre() + Vec2(50, 10), false);  // moved, but still over it
    f.w.frames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClicks, ATapWithinOneFrameClicks) {
    f.input.tapPointer(centre());
    f.w.frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClicks, PressAndReleaseMustMeetOnTheSameButton) {
    // It spans x 200 to 400 while the first button ends at 100, so no point belongs to both.
    GameObject& other = f.panel("Other", canvas, {300, 0}, {200, 100});
    int otherClicks = 0;
    other.addComponent<ui::Button>()->addListener([&] { ++otherClicks; });
    f.input.setPointer(centre(), true);
    // A frame between press and release makes the UI see them as separate events at different
    // places.
    f.w.frames(1);
    f.input.setPointer(f.screenPoint({300, 0}), false);
    f.w.frames(1);
    // Pressed off both, released on the first.
    f.input.setPointer(f.screenPoint({0, 300}), true);
    f.w.frames(1);
    f.input.setPointer(centre(), false);
    f.w.frames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(otherClicks, 0);
}

TEST_F(ButtonClicks, ALabelOnTheButtonPassesTheClickToIt) {
    GameObject& label = f.element("Label", buttonObject, {0, 0}, {180, 80});
    label.addComponent<ui::Text>()->text = "Play";
    // The hit is the label itself, not the button; the click still has to reach the button on its
    // parent.
    EXPECT_EQ(f.ui.hitTest(centre()).object, &label);
    f.input.tapPointer(centre());
    f.w.frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClicks, ANonInteractableButtonDoesNotFire) {
    button->interactable = false;
    f.input.tapPointer(centre());
    f.w.frames(1);
    EXPECT_EQ(clicks, 0);
    // Restored first, so that the second tap tests the disabled component alone.
    button->interactable = true;
    button->setEnabled(false);  // a disabled button is not a handler at all
    f.input.tapPointer(centre());
    f.w.frames(1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonClicks, ClickingOutsideDoesNothing) {
    // The button's right edge is at 100, so this is one unit outside it.
    f.input.tapPointer(f.screenPoint({101, 0}));
    f.w.frames(1);
    EXPECT_EQ(clicks, 0);
}

// What lies over the button decides whether a click reaches it.
struct Cover {
    const char* what;
    std::function<void(test::UiFixture&, GameObject& canvas, GameObject& button)> build;
    bool reaches;
};

// Lets GoogleTest name the case in a failure instead of dumping its bytes.
void PrintTo(const Cover& c, std::ostream* os) { *os << c.what; }

// ButtonClicks already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Covered : public ButtonClicks, public ::testing::WithParamInterface<Cover> {};

TEST_P(Covered, TheTopmostRaycastTargetCatchesTheClick) {
    GetParam().build(f, canvas, buttonObject);
    f.input.tapPointer(centre());
    f.w.frames(1);
    EXPECT_EQ(clicks, GetParam().reaches ? 1 : 0);
    // A scenario's click goes through the same test.
    std::string error;
    // click() succeeds even when something covers the button: it reports that a tap could be made,
    // not that it landed. Clicks add up over both taps, hence 2 or still 0.
    ASSERT_TRUE(f.ui.click(buttonObject, error)) << error;
    f.w.frames(1);
    EXPECT_EQ(clicks, GetParam().reaches ? 2 : 0);
}

// At 220 by 120 it covers the whole 200 by 100 button, and being added after it under the same
// canvas it lies on top.
GameObject& lock(test::UiFixture& f, GameObject& parent) { return f.panel("Lock", parent, {0, 0}, {220, 120}); }

INSTANTIATE_TEST_SUITE_P(
    Overlays, Covered,
    ::testing::Values(
        Cover{"a lock image over it", [](test::UiFixture& f, GameObject& c, GameObject&) { lock(f, c); }, false},
        Cover{"a lock image that is no raycast target",
              [](test::UiFixture& f, GameObject& c, GameObject&) {
                  lock(f, c).getComponent<ui::Image>()->raycastTarget = false;
              },
              true},
        Cover{"an inactive lock", [](test::UiFixture& f, GameObject& c, GameObject&) { lock(f, c).setActive(false); },
              true},
        Cover{"a disabled lock image",
              [](test::UiFixture& f, GameObject& c, GameObject&) {
                  lock(f, c).getComponent<ui::Image>()->setEnabled(false);
              },
              true},
        Cover{"a panel the button lies on",
              [](test::UiFixture& f, GameObject& c, GameObject& b) {
                  // As a child of the lock the button is drawn after it, which puts it on top
                  // again.
                  b.transform().setParent(&lock(f, c).transform());
              },
              true},
        Cover{"a panel on a canvas sorted above",
              [](test::UiFixture& f, GameObject&, GameObject&) {
                  // Smaller than the button, but it covers the centre, which is the point tapped.
                  f.panel("Popup", f.canvas("popup", 1), {0, 0}, {50, 50});
              },
              false},
        Cover{"a panel on a canvas sorted below",
              [](test::UiFixture& f, GameObject&, GameObject&) {
                  // Larger and created later than the button, yet the lower sorting order keeps it
                  // underneath.
                  f.panel("Backdrop", f.canvas("back", -1), {0, 0}, {900, 900});
              },
              true}));

TEST_F(ButtonClicks, TheTargetGraphicShowsTheButtonsState) {
    button->normalColor = {1, 1, 1, 1};
    button->highlightedColor = {0.9f, 0.9f, 0.9f, 1};
    button->pressedColor = {0.5f, 0.5f, 0.5f, 1};
    button->disabledColor = {0.2f, 0.2f, 0.2f, 0.5f};
    auto* image = buttonObject.getComponent<ui::Image>();
    image->color = {1, 0, 0, 1};
    // The state colour multiplies the image's own colour channel by channel: red 1 by 0.9 shows
    // 0.9, and green 0 stays 0 whatever the tint.
    auto shown = [&] { return image->shownColor(); };

    f.w.frames(1);
    EXPECT_EQ(shown(), (Color{1, 0, 0, 1}));
    f.input.movePointer(centre());
    f.w.frames(1);
    EXPECT_EQ(shown(), (Color{0.9f, 0, 0, 1}));
    f.input.setPointerButton(PointerButton::Left, true);
    f.w.frames(1);
    EXPECT_EQ(shown(), (Color{0.5f, 0, 0, 1}));
    // Moves off the button and releases in one step, so neither the pressed nor the highlighted
    // colour may remain.
    f.input.setPointer(f.screenPoint({400, 0}), false);
    f.w.frames(1);
    EXPECT_EQ(shown(), (Color{1, 0, 0, 1}));
    button->interactable = false;
    f.w.frames(1);
    // Alpha is multiplied too: 1 by 0.5 gives 0.5.
    EXPECT_EQ(shown(), (Color{0.2f, 0, 0, 0.5f}));
}

} // namespace
} // namespace rr
