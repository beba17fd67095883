// Gamepads through SDL's controller API (a virtual pad plugged in and out) and device tilt.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "tests/support/TestWorld.h"

namespace rr {
namespace {

// Feeds the input module from a virtual SDL controller, or from keys, buttons and axes set
// directly, and checks what it reports. For the virtual pad, state is set on the SDL joystick,
// pumped through as events, and followed by one world frame before buttons and axes are read. The
// tests that set values directly need no SDL device.
class Gamepad : public ::testing::Test {
protected:
    test::TestWorld w;
    // Declared after w because its initialiser adds the module to that world.
    Input& input = w->addModule<Input>();

    void SetUp() override { ASSERT_TRUE(input.openGamepads()) << SDL_GetError(); }
    void pump() {
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) input.handleSdlEvent(e);
    }
};

TEST_F(Gamepad, APadPluggedInIsReadUntilItIsPulledOut) {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    // The result is a device index, negative on failure; the instance ID looked up below is a
    // different number.
    ASSERT_GE(index, 0) << SDL_GetError();
    pump();
    ASSERT_EQ(input.gamepadCount(), 1);

    // SDL finds only joysticks that are already open this way, so the lookup has to follow the
    // pump in which input takes up the pad.
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    pump();
    w.frames(1);
    // The raw range is lopsided: -32768 divided by 32767 would give about -1.00003, yet the axis
    // must read -1.
    EXPECT_FLOAT_EQ(input.gamepadAxis(GamepadAxis::LeftX), -1.0f);
    EXPECT_FLOAT_EQ(input.gamepadAxis(GamepadAxis::TriggerRight), 1.0f);
    EXPECT_TRUE(input.getGamepadButton(GamepadButton::A));
    EXPECT_TRUE(input.getGamepadButtonDown(GamepadButton::A));
    EXPECT_FALSE(input.getGamepadButton(GamepadButton::B));

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 0);
    pump();
    w.frames(1);
    EXPECT_TRUE(input.getGamepadButtonUp(GamepadButton::A));

    SDL_JoystickDetachVirtual(index);
    pump();
    EXPECT_EQ(input.gamepadCount(), 0);
    // The stick was still held fully left when the pad went, so a reading of 0 shows that removal
    // clears it.
    EXPECT_EQ(input.gamepadAxis(GamepadAxis::LeftX), 0.0f);
}

TEST(Tilt, ArrowKeysAndTheLeftStickTiltLikeAPhone) {
    struct Case {
        const char* what;
        std::vector<Key> keys;
        float stickX, stickY;
        Vec3 expected;
    };
    // Partial tilt keeps the vector at length 1: with 0.5 sideways, z is -sqrt(1 - 0.25), about
    // -0.866. Two arrows at once give (-1, 1, 0), where z stops at 0.
    const float half = std::sqrt(0.75f);
    const Case cases[] = {
        {"flat", {}, 0, 0, {0, 0, -1}},
        {"right arrow", {Key::RightArrow}, 0, 0, {1, 0, 0}},
        {"left and up arrows", {Key::LeftArrow, Key::UpArrow}, 0, 0, {-1, 1, 0}},
        {"both sideways arrows cancel", {Key::LeftArrow, Key::RightArrow}, 0, 0, {0, 0, -1}},
        {"half the stick", {}, 0.5f, 0, {0.5f, 0, -half}},
        {"stick pushed forward", {}, 0, -0.5f, {0, 0.5f, -half}},
        {"a resting stick's drift", {}, 0.05f, 0, {0, 0, -1}},
        {"key and stick together stay in range", {Key::RightArrow}, 0.5f, 0, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps held keys and stick positions from carrying over.
        test::TestWorld w;
        Input& input = w->addModule<Input>();
        for (Key k : c.keys) input.setKey(k, true);
        input.setGamepadAxis(GamepadAxis::LeftX, c.stickX);
        input.setGamepadAxis(GamepadAxis::LeftY, c.stickY);
        const Vec3 a = input.acceleration();
        EXPECT_NEAR(a.x, c.expected.x, 1e-5f) << c.what;
        EXPECT_NEAR(a.y, c.expected.y, 1e-5f) << c.what;
        EXPECT_NEAR(a.z, c.expected.z, 1e-5f) << c.what;
    }
}

TEST(HeadlessPad, ButtonsAndAxesMergeWithThePadsOfTheWindow) {
    test::TestWorld w;
    Input& input = w->addModule<Input>();
    input.setGamepadButton(GamepadButton::Start, true);
    input.setGamepadAxis(GamepadAxis::TriggerLeft, 2.0f);
    w.frames(1);
    // openGamepads is not called here, so the values set by hand are enough to count as one pad.
    EXPECT_EQ(input.gamepadCount(), 1);
    EXPECT_TRUE(input.getGamepadButtonDown(GamepadButton::Start));
    EXPECT_FLOAT_EQ(input.gamepadAxis(GamepadAxis::TriggerLeft), 1.0f);  // triggers stop at 1
}

} // namespace
} // namespace rr
