/*
 * Plays the sights and sounds of a boost pad and gives the bike a push on entry. Entering widens
 * the view and starts the speed lines, sound and shift effects; leaving schedules a wind-down in
 * two stages, first disableEffects and then disableSound. The remembered sound volume and
 * effectInMotion tie these stages together, and onDisable uses both to restore things early.
 */
#include "game/vehicle/SurgelineEffect.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/TypeInfo.h"
#include "game/camera/BikeCamera.h"
#include "game/play/GameControllerScript.h"
#include "kit/bike/BikeController.h"
#include "kit/camera/SpeedLinesEffect.h"
#include "kit/camera/VirtualCamera.h"

namespace rr {

namespace {
constexpr float kFindDelay = 2;      // the level controller spawns the bike in its start
constexpr float kLingerSeconds = 2;  // after the bike has left, before the effects ease off
// Shared by the view, the sound fade and the delay before disableSound, so the sound is stopped
// only once its fade has had its full time.
constexpr float kEaseSeconds = 2;
constexpr float kWideView = 100;
} // namespace

void SurgelineEffect::describe(TypeInfo<SurgelineEffect>& t) {
    t.field("effectForce", &SurgelineEffect::effectForce)
        .field("nosSound", &SurgelineEffect::nosSound)
        .field("isEventToCall", &SurgelineEffect::isEventToCall)
        .field("eventToCall", &SurgelineEffect::eventToCall)
        .field("gameManager", &SurgelineEffect::gameManager)
        .field("bikeCamera", &SurgelineEffect::bikeCamera)
        .field("virCam", &SurgelineEffect::virCam)
        .field("warpSpeed", &SurgelineEffect::warpSpeed)
        .field("bikeControl", &SurgelineEffect::bikeControl)
        .field("effectInMotion", &SurgelineEffect::effectInMotion);
    t.method("findFlames", &SurgelineEffect::findFlames)
        .method("disableEffects", &SurgelineEffect::disableEffects)
        .method("disableSound", &SurgelineEffect::disableSound);
}

void SurgelineEffect::onEnable() {
    // Read before any fade starts. Because onDisable puts this volume back, enabling again does
    // not pick up a half-faded value.
    if (nosSound) soundVolume_ = nosSound->volume();
    invoke(&SurgelineEffect::findFlames, kFindDelay);
}

// Without a level controller or its camera the camera references stay as they are, and their users
// check for null.
void SurgelineEffect::findFlames() {
    gameManager = Ref<GameControllerScript>(world().findObjectOfType<GameControllerScript>());
    GameObject* camera = gameManager ? gameManager->cameraObj.get() : nullptr;
    if (!camera) return;
    bikeCamera = Ref<BikeCamera>(camera->getComponent<BikeCamera>());
    warpSpeed = Ref<SpeedLinesEffect>(camera->getComponentInChildren<SpeedLinesEffect>(true));
    virCam = Ref<VirtualCamera>(camera->getComponent<VirtualCamera>());
}

// Applied every frame, since the view changes gradually between the trigger events.
void SurgelineEffect::lateUpdate() { view_.apply(); }

void SurgelineEffect::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    // A bike that arrives before the lookups (a pad by the spawn) takes them now.
    if (!gameManager) findFlames();
    GameObject* player = gameManager ? gameManager->playerRef.get() : nullptr;
    // Fetched again on each entry, so the effects go to the player's current bike; with no player
    // the reference becomes empty and the push is skipped.
    bikeControl = Ref<BikeController>(player ? player->getComponentInChildren<BikeController>(true) : nullptr);

    view_.tweenTo(*this, virCam.get(), kWideView, kEaseSeconds, false);
    if (warpSpeed) warpSpeed->engage();
    if (nosSound) {
        // A fade left from an earlier visit would keep pulling the volume down under the newly
        // started sound.
        fade_.kill();
        nosSound->setVolume(soundVolume_);
        nosSound->play();
    }
    if (bikeControl) {
        bikeControl->playShiftEffects();
        // Acceleration mode makes the push independent of the bike's mass. Its direction is that
        // of the collider that entered.
        if (Rigidbody* body = bikeControl->body())
            body->addForce(other.transform().forward() * effectForce, ForceMode::Acceleration);
    }
    // Stays true through the ride and the linger time, until disableEffects clears it.
    effectInMotion = true;
    if (isEventToCall) eventToCall.invoke(world());
}

// A bike leaving at 10 s keeps its effects until 12 s, and the sound is stopped at 14 s.
void SurgelineEffect::onTriggerExit(Collider& other) {
    if (other.gameObject().compareTag("Player")) invoke(&SurgelineEffect::disableEffects, kLingerSeconds);
}

// Either side's effect may be missing, and without a bike there is nothing to stop.
void SurgelineEffect::stopFlames() {
    if (!bikeControl) return;
    if (bikeControl->shiftEffectLeft) bikeControl->shiftEffectLeft->stop();
    if (bikeControl->shiftEffectRight) bikeControl->shiftEffectRight->stop();
}

void SurgelineEffect::disableEffects() {
    stopFlames();
    view_.tweenTo(*this, virCam.get(), FieldOfViewHold::kNormalView, kEaseSeconds, true);
    if (nosSound) {
        // The lambdas hold this plain pointer, so the tween is linked to the source it changes and
        // should stay so.
        AudioSource* sound = nosSound.get();
        fade_ = tween::to(
                    world(), [sound] { return sound->volume(); }, [sound](float v) { sound->setVolume(v); }, 0,
                    kEaseSeconds)
                    .link(*sound);
    }
    if (warpSpeed) warpSpeed->disengage();
    effectInMotion = false;
    invoke(&SurgelineEffect::disableSound, kEaseSeconds);
}

void SurgelineEffect::disableSound() {
    fade_.kill();  // due in this same frame, it would silence the restored volume
    if (!nosSound) return;
    // Stopping comes before the volume is restored; the other way round, the end of the sound
    // could be heard at full strength.
    nosSound->stop();
    // Faded to silence; the next pad's sound plays at the volume the scene gave it.
    nosSound->setVolume(soundVolume_);
}

void SurgelineEffect::onDisable() {
    // Its scheduled calls are cancelled with it: nothing is left half undone.
    fade_.kill();
    if (nosSound) nosSound->setVolume(soundVolume_);
    // The flag alone is not enough: disableEffects clears it while the view is still easing back,
    // and held covers that stretch.
    if (view_.held() || effectInMotion) view_.snap(virCam.get(), FieldOfViewHold::kNormalView);
    // Past this point only a boost that has not begun winding down is ended; otherwise
    // disableEffects has already stopped the flames and speed lines.
    if (!effectInMotion) return;
    stopFlames();
    if (nosSound) nosSound->stop();
    if (warpSpeed) warpSpeed->disengage();
}

} // namespace rr
