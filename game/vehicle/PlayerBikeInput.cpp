/*
 * Gathers touch, keyboard, tilt and gamepad readings into one BikeInput each frame. Update first
 * asks the level whether riding is allowed, then sums or merges the sources, eases the
 * all-or-nothing steering, clamps the results and finally turns a held brake into reverse where
 * that applies. The eased steering value persists between frames and is reset whenever control is
 * taken away.
 */
#include "game/vehicle/PlayerBikeInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/TypeInfo.h"
#include "game/play/GameControllerScript.h"
#include "kit/bike/BikeController.h"
#include "kit/input/VirtualInput.h"

namespace rr {

namespace {
constexpr int kTiltSteering = 2;

// Opposite sides cancel to zero, and two keys on one side count once, so a caller with a single
// key passes it twice.
float axisFromKeys(const Input& in, Key minusA, Key minusB, Key plusA, Key plusB) {
    float v = 0;
    if (in.getKey(minusA) || in.getKey(minusB)) v -= 1;
    if (in.getKey(plusA) || in.getKey(plusB)) v += 1;
    return v;
}

// A stick's small wobble near the middle reads as zero.
float deadZone(float v) { return std::abs(v) < 0.15f ? 0.0f : v; }

// Stops exactly on the target instead of overshooting. The step must not be negative, which is why
// easedSteer keeps its rate at zero or above.
float towards(float value, float target, float step) {
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}
} // namespace

void PlayerBikeInput::describe(TypeInfo<PlayerBikeInput>& t) {
    t.field("throttleButton", &PlayerBikeInput::throttleButton)
        .field("brakeButton", &PlayerBikeInput::brakeButton)
        .field("leftButton", &PlayerBikeInput::leftButton)
        .field("rightButton", &PlayerBikeInput::rightButton)
        .field("leanForwardButton", &PlayerBikeInput::leanForwardButton)
        .field("leanBackButton", &PlayerBikeInput::leanBackButton)
        .field("steeringPad", &PlayerBikeInput::steeringPad)
        .field("reverseBelowKmh", &PlayerBikeInput::reverseBelowKmh)
        .field("steerRiseRate", &PlayerBikeInput::steerRiseRate)
        .field("steerFallRate", &PlayerBikeInput::steerFallRate)
        .field("highSpeedSteerShare", &PlayerBikeInput::highSpeedSteerShare)
        .field("steerEaseSpeed", &PlayerBikeInput::steerEaseSpeed);
}

PlayerBikeInput::Riding PlayerBikeInput::riding() {
    // Outside a level (a test course, a menu's show bike) the player always rides.
    const auto* level = world().findObjectOfType<GameControllerScript>();
    if (!level) return Riding::Free;
    switch (level->currentState) {
    case GameState::isGamePlay: return Riding::Free;
    case GameState::isLevelClear: return Riding::Stop;
    // Every state other than play and level clear lands here, so a newly added state holds the
    // bike until it gets its own case.
    default: return Riding::Held;
    }
}

float PlayerBikeInput::easedSteer(float digital, float speedKmh, float dt) {
    // A steerEaseSpeed of zero or less applies the full reduction at all speeds.
    const float ease = steerEaseSpeed > 0 ? std::clamp(speedKmh / steerEaseSpeed, 0.0f, 1.0f) : 1.0f;
    // At 40 km/h with the defaults, ease is 0.5 and a full key asks for 1 + (0.5 - 1) * 0.5 =
    // 0.75; from 80 km/h on it asks for 0.5.
    const float target = std::clamp(digital, -1.0f, 1.0f) * (1 + (highSpeedSteerShare - 1) * ease);
    // Letting go, or turning the other way, uses the faster rate.
    const bool easingOff = std::abs(target) < std::abs(digitalSteer_) || target * digitalSteer_ < 0;
    // With the defaults, reaching 0.75 from the centre takes 0.3 s at 2.5 per second, and letting
    // go takes 0.15 s at 5 per second.
    const float rate = std::max(0.0f, easingOff ? steerFallRate : steerRiseRate);
    digitalSteer_ = towards(digitalSteer_, target, rate * dt);
    return digitalSteer_;
}

// Searches the children until a controller is found, then keeps it; update does nothing until
// then.
BikeController* PlayerBikeInput::bike() {
    if (!bike_) bike_ = Ref<BikeController>(gameObject().getComponentInChildren<BikeController>(true));
    return bike_.get();
}

void PlayerBikeInput::update() {
    BikeController* b = bike();
    if (!b) return;
    World& w = world();
    const Riding allowed = riding();
    if (allowed != Riding::Free) {
        // Forgets the eased steering, so riding resumes from the centre and not from an old turn.
        digitalSteer_ = 0;
        b->input = BikeInput{};
        if (allowed == Riding::Stop) b->input.brake = 1;
        return;
    }
    float throttle = 0, brake = 0, steer = 0, digital = 0, lean = 0;
    // An empty name means the control is unused and reads as not pressed.
    auto button = [&](const std::string& name) { return !name.empty() && VirtualInput::getButton(w, name); };
    if (button(throttleButton)) throttle = 1;
    if (button(brakeButton)) brake = 1;
    if (button(leftButton)) digital -= 1;
    if (button(rightButton)) digital += 1;
    if (button(leanForwardButton)) lean += 1;
    if (button(leanBackButton)) lean -= 1;
    steer += VirtualInput::getAxis(w, steeringPad).x;

    if (const Input* in = w.module<Input>()) {
        // On a desk the arrow keys already tilt the "device"; reading the tilt in tilt mode
        // only keeps one key press from steering twice.
        digital += axisFromKeys(*in, Key::A, Key::A, Key::D, Key::D);
        if (b->steeringMode == kTiltSteering) steer += in->acceleration().x;
        else digital += axisFromKeys(*in, Key::LeftArrow, Key::LeftArrow, Key::RightArrow, Key::RightArrow);
        // Pedals take the strongest source rather than a sum, so a half-pulled trigger cannot
        // weaken a held key.
        throttle = std::max(throttle, (in->getKey(Key::W) || in->getKey(Key::UpArrow)) ? 1.0f : 0.0f);
        brake = std::max(brake, (in->getKey(Key::S) || in->getKey(Key::DownArrow)) ? 1.0f : 0.0f);
        lean += axisFromKeys(*in, Key::Z, Key::Z, Key::X, Key::X);
        throttle = std::max(throttle, in->gamepadAxis(GamepadAxis::TriggerRight));
        brake = std::max(brake, in->gamepadAxis(GamepadAxis::TriggerLeft));
        steer += deadZone(in->gamepadAxis(GamepadAxis::LeftX));
        lean -= deadZone(in->gamepadAxis(GamepadAxis::LeftY));  // stick pushed up leans forward
    }

    // Called even with nothing pressed, since that is how the steering returns to the centre.
    steer += easedSteer(digital, b->speedKmh(), w.time().deltaTime);

    BikeInput& input = b->input;
    input.throttle = std::clamp(throttle, 0.0f, 1.0f);
    input.brake = std::clamp(brake, 0.0f, 1.0f);
    input.steer = std::clamp(steer, -1.0f, 1.0f);
    input.lean = std::clamp(lean, -1.0f, 1.0f);
    // Holding the brake at a standstill backs the bike up, and keeps it backing up.
    input.reverse = input.brake > 0 && input.throttle == 0 &&
                    (b->currentGear() < 0 || b->speedKmh() < reverseBelowKmh);
    // The controller gets the brake amount as throttle: a trigger at 0.6 becomes throttle 0.6,
    // brake 0 with reverse set. This has to follow the clamps and the reverse test, which read the
    // unswapped values.
    if (input.reverse) {
        input.throttle = input.brake;
        input.brake = 0;
    }
}

void PlayerBikeInput::onDisable() {
    // Uses the cached reference without searching; if none was found, no input was ever written.
    // Clearing it keeps the last throttle or steer from staying applied.
    if (BikeController* b = bike_.get()) b->input = BikeInput{};
    digitalSteer_ = 0;
}

} // namespace rr
