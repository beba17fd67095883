// The level controller on a desktop: pause and back on the keyboard and a gamepad, the panels'
// keyboard focus, and the feedback a crash gets.
#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiModule.h"
#include "game/camera/CameraShake.h"
#include "game/hud/HudNotice.h"
#include "game/play/GameControllerScript.h"
#include "kit/bike/BikeController.h"
#include "kit/bike/RiderAnimation.h"

namespace rr {

namespace {
constexpr float kSlowMoment = 0.8f;   // seconds of real time after a crash
constexpr float kSlowTimeScale = 0.3f;
} // namespace

void GameControllerScript::handleKeys() {
    World& w = world();
    // The panels with buttons take the keyboard; riding (and a superhero on foot) keeps it.
    const bool panel = currentState == GameState::isControlSelection || currentState == GameState::isPause ||
                       currentState == GameState::isLevelClear || currentState == GameState::isGameOver;
    UiModule* ui = w.module<UiModule>();
    if (ui) ui->setKeyboardNavigation(panel);
    const Input* in = w.module<Input>();
    // A full-screen layer over the level (an ad) has the keys; its Escape is not the level's.
    if (!in || (ui && ui->modalShown())) return;
    const bool escape = in->getKeyDown(Key::Escape);
    const bool pauseKey = escape || in->getKeyDown(Key::P) || in->getGamepadButtonDown(GamepadButton::Start);
    const bool back = escape || in->getGamepadButtonDown(GamepadButton::B);
    switch (currentState) {
    case GameState::isGamePlay:
        if (pauseKey) pauseGame();
        break;
    case GameState::isPause:
        // Back from the volumes first, then from the pause.
        if (settingsOpen() && back) closeSettings();
        else if (settingsOpen() ? in->getKeyDown(Key::P) || in->getGamepadButtonDown(GamepadButton::Start)
                                : pauseKey || back)
            pauseElements(2);
        break;
    case GameState::isObjective:
        if (!isSuperHeroMode && (back || in->getKeyDown(Key::Return) || in->getGamepadButtonDown(GamepadButton::A)))
            GameplayButtons(0);
        break;
    case GameState::isLevelClear:
        if (back) levelClearMenu(0);
        break;
    case GameState::isGameOver:
        if (back) gameOverMenu(0);
        break;
    default: break;
    }
}

void GameControllerScript::watchCrashes() {
    World& w = world();
    const BikeController* bike = playerRef ? playerRef->getComponentInChildren<BikeController>() : nullptr;
    const bool crashed = bike && bike->crashed();
    if (crashed && !wasCrashed_ && currentState == GameState::isGamePlay) {
        // The counter rises when the bike is put back; this crash is the next one.
        const int crash = w.classWide<RiderAnimation::Shared>().crashCount + 1;
        HudNotice::show(w, crash > crashesThreshold_ ? fmt::format("Crashed! {} of {}: one too many", crash, crashesThreshold_)
                                                     : fmt::format("Crashed! {} of {}", crash, crashesThreshold_));
        w.time().timeScale = kSlowTimeScale;
        slowMomentLeft_ = kSlowMoment;
        // The chase camera shakes (and charges for the crash) where the level gave it a shake.
        if (CameraShake* shake = cameraObj ? cameraObj->getComponent<CameraShake>() : nullptr) shake->DoShake();
    }
    wasCrashed_ = crashed;
    if (slowMomentLeft_ <= 0) return;
    slowMomentLeft_ -= w.time().unscaledDeltaTime;
    // Back to full speed unless something else has taken the time scale meanwhile (the pause's
    // or the game over's 0, a slow-motion jump's own scale); also when the level was cleared
    // in the slow moment, so its panel does not run slowed.
    if (slowMomentLeft_ <= 0 && w.time().timeScale == kSlowTimeScale)
        w.time().timeScale = 1;
}

} // namespace rr
