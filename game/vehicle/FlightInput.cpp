/*
 * Polls the keyboard, the gamepad and the named virtual buttons each frame and turns held states
 * into single presses and releases for flyingTruck. The pitch, turn and boost last sent are
 * remembered, and a call goes out only when the new reading differs. Whenever control ends, by
 * pause, landing or disabling, releaseAll sends the releases still owed and clears that memory.
 */
#include "game/vehicle/FlightInput.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/Slider.h"
#include "game/play/GameControllerScript.h"
#include "game/vehicle/FlyingTruck.h"
#include "kit/input/VirtualInput.h"

namespace rr {

namespace {
constexpr float kStickHeld = 0.5f;  // a stick pushed this far holds its direction
} // namespace

void FlightInput::describe(TypeInfo<FlightInput>& t) {
    t.field("climbButton", &FlightInput::climbButton)
        .field("diveButton", &FlightInput::diveButton)
        .field("leftButton", &FlightInput::leftButton)
        .field("rightButton", &FlightInput::rightButton)
        .field("boostButton", &FlightInput::boostButton)
        .field("speedStep", &FlightInput::speedStep);
}

flyingTruck* FlightInput::flight() {
    if (!flight_) {
        flyingTruck* own = gameObject().getComponent<flyingTruck>();
        flight_ = Ref<flyingTruck>(own ? own : world().findObjectOfType<flyingTruck>());
    }
    return flight_.get();
}

void FlightInput::releaseAll(flyingTruck& ft) {
    // Only what is held gets a release. This runs every frame on the ground, and unconditional
    // calls would restart the levelling and put the starting speeds back each time.
    if (pitch_ >= 0) ft.onPointerUpX();
    if (turn_ >= 0) ft.onPointerUpZ();
    if (boost_) ft.onBoostInputUp();
    pitch_ = turn_ = -1;
    boost_ = false;
}

void FlightInput::changeSpeed(flyingTruck& ft, float by) {
    ui::Slider* slider = ft.translationSpeedController.get();
    if (!slider) return;
    // The slider holds the speed and the manager reads it back: with a maximum of 60 and a step of
    // 5, 58 goes to 60, not 63.
    slider->setValue(std::clamp(slider->value() + by, slider->minValue, slider->maxValue));
    ft.changeTranslationSpeed();
}

void FlightInput::update() {
    flyingTruck* ft = flight();
    if (!ft || !ft->isActiveAndEnabled()) return;
    World& w = world();
    const auto* level = w.findObjectOfType<GameControllerScript>();
    const Input* in = w.module<Input>();
    if ((level && level->currentState != GameState::isGamePlay) || !in) {
        releaseAll(*ft);
        return;
    }
    auto button = [&](const std::string& name) { return !name.empty() && VirtualInput::getButton(w, name); };
    const float stickX = in->gamepadAxis(GamepadAxis::LeftX);
    const float stickY = in->gamepadAxis(GamepadAxis::LeftY);

    if (!ft->airborne()) {
        releaseAll(*ft);
        if (in->getKeyDown(Key::T) || in->getGamepadButtonDown(GamepadButton::A)) ft->startFlying();
        return;
    }
    if (in->getKeyDown(Key::L) || in->getGamepadButtonDown(GamepadButton::B)) {
        releaseAll(*ft);
        ft->startLanding();
        return;
    }

    const bool climb = button(climbButton) || in->getKey(Key::W) || in->getKey(Key::UpArrow) || stickY < -kStickHeld;
    const bool dive = button(diveButton) || in->getKey(Key::S) || in->getKey(Key::DownArrow) || stickY > kStickHeld;
    const int pitch = climb ? 0 : dive ? 1 : -1;
    // Going straight from climb (0) to dive (1) sends only the new press, which overwrites the
    // manager's direction; a release goes out only for -1. With both held, climb wins.
    if (pitch != pitch_) {
        if (pitch >= 0) ft->onPointerDownX(pitch);
        else ft->onPointerUpX();
        pitch_ = pitch;
    }

    const bool left = button(leftButton) || in->getKey(Key::A) || in->getKey(Key::LeftArrow) || stickX < -kStickHeld;
    const bool right = button(rightButton) || in->getKey(Key::D) || in->getKey(Key::RightArrow) || stickX > kStickHeld;
    const int turn = left ? 1 : right ? 0 : -1;
    if (turn != turn_) {
        if (turn >= 0) ft->onPointerDownZ(turn);
        else ft->onPointerUpZ();
        turn_ = turn;
    }

    const bool boost = button(boostButton) || in->getKey(Key::Space) || in->getGamepadButton(GamepadButton::X);
    if (boost != boost_) {
        if (boost) ft->onBoostInputDown();
        else ft->onBoostInputUp();
        boost_ = boost;
    }

    if (in->getKeyDown(Key::Equals) || in->getGamepadButtonDown(GamepadButton::DPadUp)) changeSpeed(*ft, speedStep);
    if (in->getKeyDown(Key::Minus) || in->getGamepadButtonDown(GamepadButton::DPadDown)) changeSpeed(*ft, -speedStep);
}

void FlightInput::onDisable() {
    // Uses the stored reference instead of flight(): if no manager was ever found, nothing can be
    // held, so there is no reason to search the scene.
    if (flyingTruck* ft = flight_.get()) releaseAll(*ft);
}

} // namespace rr
