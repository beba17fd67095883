// The keyboard and the gamepad drive the bike whatever on-screen scheme is chosen.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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
    // Holds the keys for half a second: long enough for eased steering to build up fully.
    BikeInput after(std::initializer_list<Key> held) {
        for (Key k : held) input.setKey(k, true);
        frames(30);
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

TEST(PlayerBikeInput, DigitalSteeringEasesInAndOutWhileTheStickPassesStraight) {
    Rider r(1);
    r.input.setKey(Key::D, true);
    std::vector<float> rising;
    for (int i = 0; i < 30; ++i) {
        r.frames(1);
        rising.push_back(r.bike->input.steer);
    }
    EXPECT_GT(rising.front(), 0.0f);
    EXPECT_LT(rising.front(), 0.1f);  // one frame of a key is a nudge, not full lock
    EXPECT_TRUE(std::is_sorted(rising.begin(), rising.end()));
    EXPECT_FLOAT_EQ(rising.back(), 1.0f);
    r.input.setKey(Key::D, false);
    r.frames(1);
    const float letGo = r.bike->input.steer;
    EXPECT_GT(letGo, 0.0f);
    EXPECT_LT(letGo, 1.0f);
    r.frames(20);
    EXPECT_FLOAT_EQ(r.bike->input.steer, 0.0f);  // centred again by itself
    // The other way from full right passes through the middle at the faster rate.
    r.input.setKey(Key::D, true);
    r.frames(30);
    r.input.setKey(Key::D, false);
    r.input.setKey(Key::A, true);
    r.frames(14);
    EXPECT_LT(r.bike->input.steer, 0.0f);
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
