/*
 * Watches the tank's applyforce flag and acts only when it changes, starting one view tween and
 * switching the speed lines each time. The camera references are filled lazily at such a change,
 * and disabling the component puts the normal view back at once.
 */
#include "game/vehicle/NitroRush.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/TypeInfo.h"
#include "game/camera/BikeCamera.h"
#include "game/play/GameControllerScript.h"
#include "game/vehicle/nossystem.h"
#include "kit/camera/SpeedLinesEffect.h"
#include "kit/camera/VirtualCamera.h"

namespace rr {

void NitroRush::describe(TypeInfo<NitroRush>& t) {
    t.field("nitro", &NitroRush::nitro)
        .field("wideView", &NitroRush::wideView)
        .field("widenSeconds", &NitroRush::widenSeconds)
        .field("narrowSeconds", &NitroRush::narrowSeconds)
        .field("virCam", &NitroRush::virCam)
        .field("warpSpeed", &NitroRush::warpSpeed);
}

void NitroRush::awake() {
    if (!nitro) nitro = Ref<nossystem>(gameObject().getComponent<nossystem>());
}

// Prefers the camera named by the level controller and falls back to a BikeCamera in the world.
// Only empty references are filled, so those set by the scene stay.
void NitroRush::findCamera() {
    auto* gc = world().findObjectOfType<GameControllerScript>();
    GameObject* camera = gc ? gc->cameraObj.get() : nullptr;
    if (!camera) {
        auto* chase = world().findObjectOfType<BikeCamera>(true);
        camera = chase ? &chase->gameObject() : nullptr;
    }
    if (!camera) return;
    if (!virCam) virCam = Ref<VirtualCamera>(camera->getComponent<VirtualCamera>());
    if (!warpSpeed) warpSpeed = Ref<SpeedLinesEffect>(camera->getComponentInChildren<SpeedLinesEffect>(true));
}

void NitroRush::lateUpdate() {
    const bool boosting = nitro && nitro->applyforce;
    if (boosting != boosting_) {
        boosting_ = boosting;
        // If no camera is found, the search is repeated at the next change, not every frame.
        if (!virCam || !warpSpeed) findCamera();
        if (boosting) {
            view_.tweenTo(*this, virCam.get(), wideView, widenSeconds, false);
            if (warpSpeed) warpSpeed->engage();
        } else {
            view_.tweenTo(*this, virCam.get(), FieldOfViewHold::kNormalView, narrowSeconds, true);
            if (warpSpeed) warpSpeed->disengage();
        }
    }
    // Stays outside the change branch because a tween runs on through frames in which the flag
    // does not change.
    view_.apply();
}

void NitroRush::onDisable() {
    // With no boost and no held view there is nothing to undo, so the camera is left alone.
    if (!boosting_ && !view_.held()) return;
    // Cleared so that a boost still running when the component is enabled again counts as a new
    // start.
    boosting_ = false;
    view_.snap(virCam.get(), FieldOfViewHold::kNormalView);
    if (warpSpeed) warpSpeed->disengage();
}

} // namespace rr
