/*
 * Merges keyboard, gamepad and on-screen buttons into calls on a GunManager. Bullets follow a held
 * state, with firing_ remembering what was last sent so that presses and releases go out in pairs;
 * a missile goes out once for each new press.
 */
#include "game/vehicle/WeaponInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/TypeInfo.h"
#include "game/play/GameControllerScript.h"
#include "game/vehicle/GunManager.h"
#include "kit/input/VirtualInput.h"

namespace rr {

void WeaponInput::describe(TypeInfo<WeaponInput>& t) {
    t.field("fireButton", &WeaponInput::fireButton).field("missileButton", &WeaponInput::missileButton);
}

// Prefers the gun manager on this object and keeps the one found; while there is none, each update
// searches again.
GunManager* WeaponInput::guns() {
    if (!guns_) {
        GunManager* own = gameObject().getComponent<GunManager>();
        guns_ = Ref<GunManager>(own ? own : world().findObjectOfType<GunManager>());
    }
    return guns_.get();
}

void WeaponInput::update() {
    GunManager* gm = guns();
    if (!gm) return;
    World& w = world();
    const auto* level = w.findObjectOfType<GameControllerScript>();
    const Input* in = w.module<Input>();
    // A scene without a level controller counts as being played. When play stops with the button
    // held, `fire` turns false and the release below is sent.
    const bool playing = in && (!level || level->currentState == GameState::isGamePlay);
    auto button = [&](const std::string& name) { return !name.empty() && VirtualInput::getButton(w, name); };
    auto buttonDown = [&](const std::string& name) { return !name.empty() && VirtualInput::getButtonDown(w, name); };

    const bool fire = playing && (button(fireButton) || in->getKey(Key::J) ||
                                  in->getGamepadButton(GamepadButton::RightShoulder));
    if (fire != firing_) {
        if (fire) gm->onShootButtonPress(0);
        else gm->onShootButtonReleased();
        firing_ = fire;
    }
    // An empty gun drops the held press; holding on after a refill fires again.
    if (fire && !gm->isShootingButtonPressed) gm->onShootButtonPress(0);
    if (playing && (buttonDown(missileButton) || in->getKeyDown(Key::K) ||
                    in->getGamepadButtonDown(GamepadButton::LeftShoulder)))
        gm->onShootButtonPress(1);
}

// No update runs once this is disabled, so a held press has to be released here or the guns would
// keep it.
void WeaponInput::onDisable() {
    if (firing_)
        if (GunManager* gm = guns_.get()) gm->onShootButtonReleased();
    firing_ = false;
}

} // namespace rr
