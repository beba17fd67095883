// The keyboard and the gamepad drive the bike whatever on-screen scheme is chosen.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/vehicle/PlayerBikeInput.h"
#include "kit/bike/BikeController.h"
#include "tests/support/TestWorld.h"

namespace rr {
namespace {

struct Rider : test::TestWorld {
    Input& input = world->addModule<Input>();
    BikeController* bike = nullptr;
    Rider(int steeringMode) {
        GameObject& o = world->createObject("bike");
        bike = o.addComponent<BikeController>();
        bike->steeringMode = steeringMode;
        o.addComponent<PlayerBikeInput>();
        frames(1);
    }
    BikeInput after(std::initializer_list<Key> held) {
        for (Key k : held) input.setKey(k, true);
        frames(1);
        for (Key k : held) input.setKey(k, false);
        return bike->input;
    }
};

TEST(PlayerBikeInput, KeyboardInEveryScheme) {
    for (int scheme : {1, 2, 3}) {
        Rider r(scheme);
        BikeInput in = r.after({Key::W, Key::D});
        EXPECT_EQ(in.throttle, 1.0f) << scheme;
        EXPECT_GT(in.steer, 0.5f) << scheme;
        EXPECT_FALSE(in.reverse);
        in = r.after({Key::UpArrow, Key::LeftArrow, Key::X});
        EXPECT_EQ(in.throttle, 1.0f) << scheme;
        EXPECT_LT(in.steer, -0.5f) << scheme;
        EXPECT_EQ(in.lean, 1.0f) << scheme;
        in = r.after({Key::Z});
        EXPECT_EQ(in.lean, -1.0f) << scheme;
        EXPECT_EQ(in.throttle, 0.0f) << scheme;
    }
}

TEST(PlayerBikeInput, BrakeAtAStandstillBacksUp) {
    Rider r(1);
    const BikeInput in = r.after({Key::S});
    EXPECT_TRUE(in.reverse);
    EXPECT_EQ(in.throttle, 1.0f);
    EXPECT_EQ(in.brake, 0.0f);
    EXPECT_EQ(r.after({}).throttle, 0.0f);  // letting go stops asking
}

TEST(PlayerBikeInput, GamepadTriggersAndStick) {
    Rider r(1);
    r.input.setGamepadAxis(GamepadAxis::TriggerRight, 0.6f);
    r.input.setGamepadAxis(GamepadAxis::LeftX, -0.8f);
    r.input.setGamepadAxis(GamepadAxis::LeftY, -1.0f);
    r.frames(1);
    EXPECT_FLOAT_EQ(r.bike->input.throttle, 0.6f);
    EXPECT_FLOAT_EQ(r.bike->input.steer, -0.8f);
    EXPECT_FLOAT_EQ(r.bike->input.lean, 1.0f);
    r.input.setGamepadAxis(GamepadAxis::LeftX, 0.05f);  // inside the dead zone
    r.frames(1);
    EXPECT_FLOAT_EQ(r.bike->input.steer, 0.0f);
}

} // namespace
} // namespace rr
