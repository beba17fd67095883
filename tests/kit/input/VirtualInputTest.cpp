// On-screen buttons by name through the mouse, a scenario's click and their keys; the touch
// pad's axis from a drag and from its keys.
#include <gtest/gtest.h>

#include "engine/scene/Registry.h"
#include "kit/input/TouchPad.h"
#include "kit/input/VirtualButton.h"
#include "kit/input/VirtualInput.h"
#include "kit/input/register.h"
#include "tests/engine/ui/UiFixture.h"

namespace rr {
namespace {

// Presses on-screen buttons and a touch pad through pointer, click and key input, and reads them
// back by name through VirtualInput. A test sets the input, runs a frame so that the components
// take it in, then reads the result. For the button sequences the three flags are folded into one
// string per frame, so that a whole press and release is compared at once. The ButtonKeys test
// uses a plain world with only the Input module, to show that keys need no UI.
class Buttons : public ::testing::Test {
protected:
    test::UiFixture f;
    GameObject& canvas = f.canvas();
    GameObject& cameraButton = f.panel("CameraButton", canvas, {0, 0}, {100, 100});
    VirtualButton* button = cameraButton.addComponent<VirtualButton>();

    void SetUp() override {
        button->buttonName = std::string("changeCameraKey");
        button->key = std::string("C");
    }
    // Joins the flags that are set, in the fixed order held, down, up, and cuts the trailing
    // space; with none set it gives "-".
    std::string state() {
        std::string s;
        if (VirtualInput::getButton(*f.w, "changeCameraKey")) s += "held ";
        if (VirtualInput::getButtonDown(*f.w, "changeCameraKey")) s += "down ";
        if (VirtualInput::getButtonUp(*f.w, "changeCameraKey")) s += "up ";
        return s.empty() ? "-" : s.substr(0, s.size() - 1);
    }
    // The button's state after each of `frames` frames, `between` run before each.
    std::vector<std::string> run(int frames, const std::function<void(int)>& between) {
        std::vector<std::string> out;
        for (int i = 0; i < frames; ++i) {
            // Input goes in before the frame and the state is read after it, so entry i shows the
            // effect of between(i).
            between(i);
            f.w.frames(1);
            out.push_back(state());
        }
        return out;
    }
};

TEST_F(Buttons, TheMouseHoldsAndReleasesIt) {
    const auto seen = run(4, [&](int i) {
        if (i == 0) f.input.setPointer(f.screenPoint({0, 0}), true);
        if (i == 2) f.input.setPointerButton(PointerButton::Left, false);
    });
    // Nothing is sent before the second and fourth frames: the press stays held without another
    // down, and up lasts one frame.
    EXPECT_EQ(seen, (std::vector<std::string>{"held down", "held", "up", "-"}));
}

TEST_F(Buttons, AScenarioClickIsAPressForOneFrame) {
    std::string error;
    const auto seen = run(2, [&](int i) {
        if (i == 0) {
            // A failed ASSERT leaves only the lambda, so the remaining frames still run and the
            // sequence below is still compared.
            ASSERT_TRUE(f.ui.click(cameraButton, error)) << error;
        }
    });
    // Press and release fall in the same frame, so all three flags show together and the next
    // frame has none.
    EXPECT_EQ(seen, (std::vector<std::string>{"held down up", "-"}));
}

TEST_F(Buttons, ItsKeyWorksItToo) {
    const auto seen = run(3, [&](int i) {
        if (i == 0) f.input.setKey(Key::C, true);
        if (i == 2) f.input.setKey(Key::C, false);
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"held down", "held", "up"}));
}

TEST_F(Buttons, AnyButtonOfTheNameCountsButInactiveOnesDoNot) {
    GameObject& other = f.panel("OtherCameraButton", canvas, {300, 0}, {100, 100});
    other.addComponent<VirtualButton>()->buttonName = "changeCameraKey";
    // The pointer is on the second button alone, so the name reads as held although the first
    // button is untouched.
    f.input.setPointer(f.screenPoint({300, 0}), true);
    f.w.frames(1);
    EXPECT_TRUE(VirtualInput::getButton(*f.w, "changeCameraKey"));
    EXPECT_FALSE(VirtualInput::getButton(*f.w, "jumpKey"));
    other.setActive(false);
    cameraButton.setActive(false);
    f.input.setKey(Key::C, true);
    f.w.frames(1);
    EXPECT_FALSE(VirtualInput::getButton(*f.w, "changeCameraKey"));
}

TEST_F(Buttons, ACopyKeepsItsNameAndKey) {
    Registry registry;
    registerInputKitTypes(registry);
    f.w->setComponentCopier(&registry);
    GameObject* copy = f.w->instantiate(cameraButton, &canvas.transform());
    // The registry is local to this test while the world belongs to the fixture and outlives it,
    // so the world must let go of the pointer first.
    f.w->setComponentCopier(nullptr);
    ASSERT_NE(copy, nullptr);
    // With the original inactive, only the copy can answer to the name and the key.
    cameraButton.setActive(false);
    f.input.setKey(Key::C, true);
    f.w.frames(1);
    EXPECT_TRUE(VirtualInput::getButtonDown(*f.w, "changeCameraKey"));
}

TEST(ButtonKeys, WorkWithoutAnyUiAndAnUnknownKeyIsLogged) {
    test::TestWorld w;
    Input& input = w->addModule<Input>();
    GameObject& o = w->createObject("Jump");
    // Kept inactive until both fields are set, so that the button first wakes with its name and
    // key in place.
    o.setActive(false);
    auto* jump = o.addComponent<VirtualButton>();
    jump->buttonName = "jumpKey";
    jump->key = "Space";
    o.setActive(true);
    input.pressKey(Key::Space);
    w.frames(1);
    EXPECT_TRUE(VirtualInput::getButtonDown(*w, "jumpKey"));

    GameObject& bad = w->createObject("Bad");
    bad.setActive(false);
    auto* b = bad.addComponent<VirtualButton>();
    b->buttonName = "boostKey";
    b->key = "Turbo";
    // The log is checked with no frame in between, so the key name has to be looked up during
    // activation.
    bad.setActive(true);
    EXPECT_TRUE(w.log.contains("VirtualButton boostKey on Bad: no key named \"Turbo\""));
}

class Pad : public ::testing::Test {
protected:
    test::UiFixture f;
    GameObject& canvas = f.canvas();
    GameObject& area = f.panel("SteerPad", canvas, {0, 0}, {600, 600});
    TouchPad* pad = area.addComponent<TouchPad>();

    void SetUp() override { pad->padName = "steer"; }
    Vec2 axis() { return VirtualInput::getAxis(*f.w, "steer"); }
};

TEST_F(Pad, ADragFromThePressGivesTheAxis) {
    f.input.setPointer(f.screenPoint({0, 0}), true);
    f.w.frames(1);
    EXPECT_EQ(axis(), Vec2(0, 0));
    f.input.movePointer(f.screenPoint({50, 250}));  // half the range right, past it upwards
    f.w.frames(1);
    // The range is 100 units: 50 across gives 0.5, while 250 up would give 2.5 and is held at 1.
    EXPECT_EQ(axis(), Vec2(0.5f, 1));
    f.input.setPointerButton(PointerButton::Left, false);
    f.w.frames(1);
    EXPECT_EQ(axis(), Vec2(0, 0));
}

TEST_F(Pad, TheRangeIsInCanvasUnits) {
    canvas.addComponent<ui::CanvasScaler>()->scaleFactor = 2;
    f.input.setPointer(f.screenPoint({0, 0}), true);
    f.w.frames(1);
    f.input.movePointer(f.screenPoint({-100, 0}));  // 100 pixels are 50 units
    f.w.frames(1);
    EXPECT_EQ(axis(), Vec2(-0.5f, 0));
}

TEST_F(Pad, ItsKeysMoveTheAxisWithoutATouch) {
    f.input.setKey(Key::RightArrow, true);
    f.input.setKey(Key::DownArrow, true);
    f.w.frames(1);
    EXPECT_EQ(axis(), Vec2(1, -1));
    pad->rightKey = "";
    // No frame has run since rightKey changed, so the axis follows the pad's current key names
    // when it is read.
    EXPECT_EQ(axis(), Vec2(0, -1));
    // A name that no pad carries reads as a centred axis.
    EXPECT_EQ(VirtualInput::getAxis(*f.w, "look"), Vec2(0, 0));
}

} // namespace
} // namespace rr
