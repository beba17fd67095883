/*
 * A trigger that takes the player's bike over for a timed turn, with optional wings, camera move
 * and sound. onEnable prepares the references and, after a delay, the camera's original values;
 * onTriggerEnter switches the bike controller off and, where isChangeRotation is set, arms
 * startRotation; update then turns the bike frame by frame until the angle is used up or the
 * deadline comes. Both ends go through stopRotation, which gives the controller back, eases the
 * camera home and has the wings hidden a second later.
 */
#include "game/track/InfiniteFlipTrig.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/TypeInfo.h"
#include "game/camera/BikeCamera.h"
#include "game/play/GameControllerScript.h"
#include "kit/bike/BikeController.h"
#include "kit/tween/Tween.h"

namespace rr {

namespace {
constexpr float kFindCameraDelay = 0.2f;  // the level controller hands the camera its bike first
constexpr float kWingsAfterSeconds = 1;

// The first object tagged "flyingObjects" in the hierarchy under `root`, inactive ones included.
GameObject* findWingsHolder(GameObject& root) {
    if (root.compareTag("flyingObjects")) return &root;
    for (Transform* child : root.transform().children())
        if (GameObject* found = findWingsHolder(child->gameObject())) return found;
    return nullptr;
}
} // namespace

void InfiniteFlipTrig::describe(TypeInfo<InfiniteFlipTrig>& t) {
    using F = InfiniteFlipTrig;
    t.field("playerTruck", &F::playerTruck)
        .field("speedOfFlips", &F::speedOfFlips)
        .field("maxTime", &F::maxTime)
        .field("isChangeCameraPosition", &F::isChangeCameraPosition)
        .field("cameraTpsDistance", &F::cameraTpsDistance)
        .field("cameraTpsHeight", &F::cameraTpsHeight)
        .field("cameraTpsPitch", &F::cameraTpsPitch)
        .field("transitionSpeed", &F::transitionSpeed)
        .field("isChangeRotation", &F::isChangeRotation)
        .field("rotationleft", &F::rotationleft)
        .field("yAxis", &F::yAxis)
        .field("zAxis", &F::zAxis)
        .field("isActivateWings", &F::isActivateWings)
        .field("isPlaySoundEffect", &F::isPlaySoundEffect)
        .field("jumpSoundEffect", &F::jumpSoundEffect)
        .field("bikeCamera", &F::bikeCamera)
        .field("gameControllerScript", &F::gameControllerScript)
        .field("startRotation", &F::startRotation)
        .field("flyingObjects", &F::flyingObjects)
        .field("origTpsDistance", &F::origTpsDistance)
        .field("origTpsHeight", &F::origTpsHeight)
        .field("origTpsPitch", &F::origTpsPitch)
        .field("bikeControl", &F::bikeControl);
    t.method("FindCamera", &F::FindCamera).method("stopRotation", &F::stopRotation).method("disableWings", &F::disableWings);
}

void InfiniteFlipTrig::onEnable() {
    gameControllerScript = Ref<GameControllerScript>(world().findObjectOfType<GameControllerScript>());
    invoke(&InfiniteFlipTrig::FindCamera, kFindCameraDelay);
    if (isPlaySoundEffect)
        if (auto* audio = gameObject().getComponent<AudioSource>()) jumpSoundEffect = Ref<AudioSource>(audio);
}

// Drops any delayed call still pending, be it the camera lookup or the hiding of the wings.
void InfiniteFlipTrig::onDisable() { cancelInvoke(); }

void InfiniteFlipTrig::FindCamera() {
    if (!gameControllerScript || !gameControllerScript->cameraObj) return;
    bikeCamera = Ref<BikeCamera>(gameControllerScript->cameraObj->getComponent<BikeCamera>());
    if (!bikeCamera) return;
    // Kept as the values stopRotation returns the camera to, since tweenCamera overwrites the live
    // ones during a turn.
    origTpsDistance = bikeCamera->distance;
    origTpsHeight = bikeCamera->height;
    origTpsPitch = bikeCamera->Angle;
}

void InfiniteFlipTrig::onTriggerEnter(Collider& other) {
    // Several colliders of the bike can carry the tag; while a turn runs, further entries are
    // ignored so they cannot push the deadline out again.
    if (!other.gameObject().compareTag("Player") || startRotation) return;
    GameObject* bike = gameControllerScript ? gameControllerScript->playerRef.get() : nullptr;
    if (!bike) return;
    playerTruck = Ref<Transform>(&bike->transform());
    bikeControl = Ref<BikeController>(bike->getComponentInChildren<BikeController>(true));
    flyingObjects = Ref<GameObject>(findWingsHolder(*bike));
    if (bikeControl) bikeControl->active = false;
    if (isChangeRotation) startRotation = true;
    // The field changes from a length of time to a point in time: 6 on an entry at 20 s becomes
    // 26, which update compares with the clock.
    maxTime = static_cast<float>(world().time().time) + maxTime;
    if (flyingObjects && isActivateWings) showWings(true);
    // The offsets are added to the camera's present values: distance 6 with cameraTpsDistance 2
    // eases to 8.
    if (isChangeCameraPosition && bikeCamera)
        tweenCamera(bikeCamera->distance + cameraTpsDistance, bikeCamera->height + cameraTpsHeight,
                    bikeCamera->Angle + cameraTpsPitch);
    if (isPlaySoundEffect && jumpSoundEffect) jumpSoundEffect->play();
}

void InfiniteFlipTrig::update() {
    if (!startRotation) return;
    // A turn that has not finished by its deadline ends there, so the bike never stays out of
    // the rider's hands.
    if (static_cast<float>(world().time().time) >= maxTime) {
        stopRotation();
        return;
    }
    // This frame's share of the turn: a speed of 180 over 0.02 s gives 3.6, so 360 left becomes
    // 356.4.
    float step = speedOfFlips * world().time().deltaTime;
    if (rotationleft > step) {
        rotationleft -= step;
    } else {
        rotationleft = 0;
        stopRotation();
        step = 0;
    }
    // rotationleft has already gone down, so the turn still ends even without a transform to
    // rotate.
    if (!playerTruck) return;
    // zAxis wins over yAxis when both are set; with neither, the bike turns by the step on Y and Z
    // together.
    if (zAxis) playerTruck->rotate(Vec3(0, 0, step));
    else if (yAxis) playerTruck->rotate(Vec3(0, step, 0));
    else playerTruck->rotate(Vec3(0, step, step));
}

void InfiniteFlipTrig::stopRotation() {
    if (isChangeRotation) startRotation = false;
    if (bikeControl) bikeControl->active = true;
    invoke(&InfiniteFlipTrig::disableWings, kWingsAfterSeconds);
    if (isChangeCameraPosition && bikeCamera) tweenCamera(origTpsDistance, origTpsHeight, origTpsPitch);
}

void InfiniteFlipTrig::disableWings() {
    if (flyingObjects && isActivateWings) showWings(false);
}

void InfiniteFlipTrig::showWings(bool shown) {
    // Callers check flyingObjects first, as it is dereferenced here. Only the first two children
    // are switched, and a holder may have fewer.
    const auto& wings = flyingObjects->transform().children();
    for (size_t i = 0; i < 2 && i < wings.size(); ++i) wings[i]->gameObject().setActive(shown);
}

void InfiniteFlipTrig::tweenCamera(float distance, float height, float angle) {
    BikeCamera* cam = bikeCamera.get();
    // The tweens outlive this call, so their lambdas copy this reference and test it on each use
    // rather than hold the raw pointer.
    const Ref<BikeCamera> camRef = bikeCamera;
    auto along = [&](float BikeCamera::*value, float end) {
        tween::to(world(), [camRef, value] { return camRef ? camRef.get()->*value : 0.0f; },
                  [camRef, value](float v) {
                      if (camRef) camRef.get()->*value = v;
                  },
                  end, transitionSpeed)
            .link(*cam);
    };
    along(&BikeCamera::distance, distance);
    along(&BikeCamera::height, height);
    along(&BikeCamera::Angle, angle);
}

} // namespace rr
