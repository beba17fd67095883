// The level controller's spawn of the bike, the steps before play and the control schemes.
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/World.h"
#include "game/camera/BikeCamera.h"
#include "game/camera/CameraSetPlayer.h"
#include "game/common/PrefsKeys.h"
#include "game/hud/BikeGUI.h"
#include "game/play/GameControllerScript.h"
#include "kit/bike/BikeController.h"
#include "kit/bike/BikeLights.h"
#include "kit/camera/VirtualCamera.h"

namespace rr {

namespace {
// Values for the bike's steeringMode. They differ from the stored control type: SetControls maps
// stored 0 to 1 and stored 1 to 2.
constexpr int kOnScreenSteering = 1;
constexpr int kTiltSteering = 2;
} // namespace

// Starts the level in the objective state. The bike is spawned at once, while the control
// selection waits cutSceneSubsTime seconds.
void GameControllerScript::startWithBike() {
    currentState = GameState::isObjective;
    show(objectiveDialogue, true);
    invoke(&GameControllerScript::controlSelectionFunction, static_cast<float>(cutSceneSubsTime));
    instPlayer(world().prefs().getInt(keys::kSelectedVehicle));
}

// Checks in two steps: a bad index or an empty slot falls back to 0, then an empty list, an empty
// slot 0 or a missing spawn point ends the spawn. With 3 bikes, index 5 becomes 0. After a failed
// spawn playerRef is left as it was, which is why SetCamera and SetControls test it.
void GameControllerScript::instPlayer(int index) {
    World& w = world();
    if (index < 0 || index >= static_cast<int>(truckArray.size()) || !truckArray[static_cast<size_t>(index)]) {
        // A stored choice the level does not offer (an older install, a shorter list) rides bike 0.
        w.log().write(fmt::format("No bike {} in this level; spawning bike 0", index));
        index = 0;
    }
    if (truckArray.empty() || !truckArray[0] || !instPoint) {
        w.log().write("This level has no bike to spawn");
        return;
    }
    GameObject* bike = w.instantiate(*truckArray[static_cast<size_t>(index)], instPoint->position(), instPoint->rotation());
    if (!bike) return;
    playerRef = Ref<GameObject>(bike);
    playerLights = Ref<BikeLights>(bike->getComponentInChildren<BikeLights>(true));
    if (BikeGUI* gui = bike->getComponentInChildren<BikeGUI>(true)) {
        // The bike is a fresh copy, so its gauges are pointed at this controller's gear, speed and
        // needle elements after each spawn.
        gui->GearText = gear;
        gui->speedText = speed;
        gui->tachometerNeedle = needle;
    }
    if (cameraObj) {
        cameraObj->setActive(true);
        // Kept off until controlSelectionFunction enables it.
        if (auto* vcam = cameraObj->getComponent<VirtualCamera>()) vcam->setEnabled(false);
    }
    // Has to come after playerRef is assigned, since SetCamera returns early without it.
    SetCamera();
}

void GameControllerScript::SetCamera() {
    if (!cameraObj || !playerRef) return;
    BikeCamera* camera = cameraObj->getComponent<BikeCamera>();
    if (!camera) return;
    camera->target = Ref<Transform>(&playerRef->transform());
    if (CameraSetPlayer* views = playerRef->getComponentInChildren<CameraSetPlayer>(true)) {
        camera->BikerMan = views->PlayerBiker;
        // Only grows the list, making room for the three writes below; entries beyond the third
        // are kept.
        if (camera->cameraSwitchView.size() < 3) camera->cameraSwitchView.resize(3);
        camera->cameraSwitchView[0] = views->View1;
        camera->cameraSwitchView[1] = views->View2;
        camera->cameraSwitchView[2] = views->View3;
    }
}

// Called by the timer from startWithBike and by button action 0. The camera changes apply on
// either call, the dialogue only in the objective state.
void GameControllerScript::controlSelectionFunction() {
    if (cameraObj)
        if (auto* vcam = cameraObj->getComponent<VirtualCamera>()) vcam->setEnabled(true);
    show(cutSceneCamera, false);
    // If the button came first, the state has moved on and the later timer call stops here instead
    // of reopening the dialogue during play.
    if (currentState != GameState::isObjective) return;
    for (auto& o : objectiveElements) show(o, false);
    show(controlDialogue, true);
    ToggleControlElements(1);
    currentState = GameState::isControlSelection;
}

// Stores the choice before switching, because ToggleControlElements and SetControls read it back
// from the store.
void GameControllerScript::selectControls(int controlsType) {
    world().prefs().setInt(keys::kTypeOfControl, controlsType);
    switchToPlayMode();
}

void GameControllerScript::switchToPlayMode() {
    // In any other state selectControls still stores the choice, but neither the screen nor the
    // bike changes.
    if (currentState != GameState::isControlSelection) return;
    show(controlDialogue, false);
    ToggleControlElements(1);
    currentState = GameState::isGamePlay;
    show(gameplayDialogue, true);
    SetControls();
}

// Changes the scheme without touching the game state. The value is stored before the two calls
// that read it; one outside 0 to 2 leaves `controls` hidden, as ToggleControlElements returns
// before showing them.
void GameControllerScript::activateControlSelectionDialogue(int controlsType) {
    for (auto& o : controls) show(o, false);
    world().prefs().setInt(keys::kTypeOfControl, controlsType);
    SetControls();
    ToggleControlElements(1);
}

// Applies nothing itself: it stores the type and leaves the rest to SwitchToPlay.
void GameControllerScript::selectControlsInPause(int TypeOfControls) {
    world().prefs().setInt(keys::kTypeOfControl, TypeOfControls);
    SwitchToPlay();
}

void GameControllerScript::SetControls() {
    if (!playerRef) return;
    BikeController* bike = playerRef->getComponentInChildren<BikeController>(true);
    if (!bike) return;
    // Any other stored type, 2 included, leaves the steeringMode as it was.
    switch (world().prefs().getInt(keys::kTypeOfControl)) {
    case 1: bike->steeringMode = kTiltSteering; break;
    case 0: bike->steeringMode = kOnScreenSteering; break;
    default: break;
    }
}

// Only 1 means show; every other value hides all the control elements. Showing picks one group by
// the stored type: type 1 turns tilt on, buttons and steering off.
void GameControllerScript::ToggleControlElements(int on) {
    if (on != 1) {
        for (auto& o : controls) show(o, false);
        show(buttonControls, false);
        show(tiltControls, false);
        show(steeringControls, false);
        return;
    }
    const int scheme = world().prefs().getInt(keys::kTypeOfControl);
    // Returns before any show call, so an unknown type leaves the elements as they were.
    if (scheme < 0 || scheme > 2) {
        world().log().write("Problem in the ShowControlElements Funtion");
        return;
    }
    show(buttonControls, scheme == 0);
    show(tiltControls, scheme == 1);
    show(steeringControls, scheme == 2);
    for (auto& o : controls) show(o, true);
}

// Action 0 goes on to the control selection; 1 to 3 work the indicators and do nothing while no
// BikeLights is known. Other codes are ignored.
void GameControllerScript::GameplayButtons(int action) {
    switch (action) {
    case 0: controlSelectionFunction(); break;
    case 1:
        if (playerLights) playerLights->leftIndicator();
        break;
    case 2:
        if (playerLights) playerLights->rightIndicator();
        break;
    case 3:
        if (playerLights) playerLights->bothIndicators();
        break;
    default: break;
    }
}

void GameControllerScript::playSound(int soundToPlay) {
    // Checked before the lights, so a bad code is logged even without a bike, and the default case
    // below can only mean 4.
    if (soundToPlay < 0 || soundToPlay > 4) {
        world().log().write("Wrong entry in playSound");
        return;
    }
    if (!playerLights) return;
    switch (soundToPlay) {
    case 0: playerLights->reverseSound(); break;
    case 1: playerLights->brakeSound(); break;
    case 2: playerLights->wiperSound(); break;
    case 3: playerLights->horn(); break;
    default: playerLights->radioChatter(); break;
    }
}

} // namespace rr
