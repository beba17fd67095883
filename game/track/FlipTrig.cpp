#include "game/track/FlipTrig.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/TypeInfo.h"
#include "game/camera/BikeCamera.h"
#include "game/play/GameControllerScript.h"
#include "kit/bike/BikeController.h"
#include "kit/camera/VirtualCamera.h"

namespace rr {

namespace {
constexpr float kFindPlayerDelay = 0.2f;  // the level controller spawns the bike in its start
constexpr float kJumpSoundSeconds = 1;

// The bike rides on by itself again, the camera re-aims, and only the turn about X stays
// locked (not kinematic, whatever the name of the step says).
void endFlip(BikeController* bike, BikeCamera* camera, Rigidbody* body) {
    if (bike) bike->active = true;
    if (camera) camera->isInFlip = false;
    if (body) body->setConstraints(kFreezeRotationX);
}
} // namespace

void FlipTrig::describe(TypeInfo<FlipTrig>& t) {
    t.field("bike", &FlipTrig::bike)
        .field("bikeBody", &FlipTrig::bikeBody)
        .field("bikeCam", &FlipTrig::bikeCam)
        .field("isCameraActionRequired", &FlipTrig::isCameraActionRequired)
        .field("CameraAction", &FlipTrig::CameraAction)
        .field("speedOfFlips", &FlipTrig::speedOfFlips)
        .field("flipsCounts", &FlipTrig::flipsCounts)
        .field("isV3", &FlipTrig::isV3)
        .field("flipDim", &FlipTrig::flipDim)
        .field("jumpAudioSouce", &FlipTrig::jumpAudioSouce)
        .field("jumpClips", &FlipTrig::jumpClips)
        .field("callOnce", &FlipTrig::callOnce)
        .field("oldAudioClip", &FlipTrig::oldAudioClip)
        .field("jumpEvent", &FlipTrig::jumpEvent)
        .field("gameControllerScript", &FlipTrig::gameControllerScript);
    t.method("FindPlayer", &FlipTrig::FindPlayer)
        .method("MakeRigidBodyKinematic", &FlipTrig::MakeRigidBodyKinematic)
        .method("playAudio", &FlipTrig::playAudio)
        .method("enableSound", &FlipTrig::enableSound)
        .method("invokeEvent", &FlipTrig::invokeEvent);
}

void FlipTrig::start() {
    if (!gameControllerScript)
        gameControllerScript = Ref<GameControllerScript>(world().findObjectOfType<GameControllerScript>());
    invoke(&FlipTrig::FindPlayer, kFindPlayerDelay);
}

void FlipTrig::onDisable() { cancelInvoke(); }

void FlipTrig::FindPlayer() {
    if (!gameControllerScript) return;
    if (GameObject* player = gameControllerScript->playerRef.get()) {
        bike = Ref<BikeController>(player->getComponentInChildren<BikeController>(true));
        if (bike) bikeBody = Ref<Rigidbody>(bike->gameObject().getComponent<Rigidbody>());
        jumpAudioSouce = Ref<AudioSource>(player->getComponent<AudioSource>());
    }
    if (GameObject* camera = gameControllerScript->cameraObj.get())
        bikeCam = Ref<BikeCamera>(camera->getComponent<BikeCamera>());
}

Vec3 FlipTrig::flipRotation() const {
    return isV3 ? flipDim : Vec3(static_cast<float>(flipsCounts) * 360.0f, 0, 0);
}

void FlipTrig::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    // A bike that arrives before the lookups (the level's first moments) takes them now.
    if (!bike || !bikeBody) FindPlayer();
    if (!bike || !bikeBody) return;
    if (isCameraActionRequired) {
        if (bikeCam)
            if (auto* vcam = bikeCam->gameObject().getComponent<VirtualCamera>()) vcam->setEnabled(false);
        if (CameraAction) CameraAction->setActive(true);
    }
    bike->active = false;
    // The turn is made about the bike's own axes from where it stands when the flip starts,
    // through every whole turn (a tween of the progress, not of the end rotation).
    Transform* body = &bikeBody->transform();
    const Vec3 turn = flipRotation();
    auto from = std::make_shared<Quat>(body->rotation());
    animat = tween::to(
                 world(),
                 [body, from] {
                     *from = body->rotation();
                     return 0.0f;
                 },
                 [body, from, turn](float p) { body->setRotation(*from * fromEuler(turn * p)); }, 1.0f, speedOfFlips)
                 .link(*body);
    if (bikeCam) bikeCam->isInFlip = true;
    // The bike gets its controller back even when this trigger is gone before the flip ends.
    animat.onComplete([b = bike, cam = bikeCam, rb = bikeBody] { endFlip(b.get(), cam.get(), rb.get()); });
    playAudio();
}

void FlipTrig::MakeRigidBodyKinematic() { endFlip(bike.get(), bikeCam.get(), bikeBody.get()); }

void FlipTrig::playAudio() {
    if (callOnce || !jumpAudioSouce || jumpClips.empty()) return;
    callOnce = true;
    oldAudioClip = jumpAudioSouce->clip();
    jumpAudioSouce->stop();
    jumpAudioSouce->setClip("");
    jumpAudioSouce->playOneShot(jumpClips[0]);
    invoke(&FlipTrig::enableSound, kJumpSoundSeconds);
}

void FlipTrig::enableSound() {
    callOnce = false;
    if (!jumpAudioSouce) return;
    jumpAudioSouce->setClip(oldAudioClip);
    jumpAudioSouce->play();
}

void FlipTrig::invokeEvent() { jumpEvent.invoke(world()); }

} // namespace rr
