/*
 * Carries out the crash of the flying bike as a blast, a fall and a delayed game over. The
 * references are gathered once in start; after that a single activateCollision call does all the
 * immediate work and leaves callGameOver on a timer. The blast and camera templates come from the
 * flyingTruck when there is one, otherwise the fields keep what they held.
 */
#include "game/vehicle/TruckCollision.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/TypeInfo.h"
#include "game/play/GameControllerScript.h"
#include "game/vehicle/FlyingTruck.h"
#include "game/vehicle/TruckRayCast.h"

namespace rr {

namespace {
constexpr float kCrashEffectSeconds = 3;
// Where the crash camera starts from the bike (world axes), and the push it gets.
constexpr Vec3 kCameraOffset{0, 4, -15};
constexpr Vec3 kCameraThrow{0, 1, -3};
} // namespace

void truckCollision::describe(TypeInfo<truckCollision>& t) {
    t.field("gameOverDelay", &truckCollision::gameOverDelay)
        .field("callHeliExplosionOnce", &truckCollision::callHeliExplosionOnce);
    t.method("activateCollision", &truckCollision::activateCollision)
        .method("callGameOver", &truckCollision::callGameOver)
        .method("stopFlying", &truckCollision::stopFlying);
}

// After the level controller has spawned the bike (in its own start).
void truckCollision::start() {
    World& w = world();
    gameManager = Ref<GameControllerScript>(w.findObjectOfType<GameControllerScript>());
    _flyingTruck = Ref<flyingTruck>(w.findObjectOfType<flyingTruck>());
    // Several bikes may each have such a ray, so the search through the whole world is only the
    // fallback.
    truckRayCast* own = gameObject().getComponentInChildren<truckRayCast>(true);  // this bike's nose
    _truckRayCast = Ref<truckRayCast>(own ? own : w.findObjectOfType<truckRayCast>());
    if (_flyingTruck) {
        extraCamera = _flyingTruck->explosionCamera;
        particleEffect = _flyingTruck->particleEffect;
    }
    if (gameManager && gameManager->playerRef) player = Ref<Transform>(&gameManager->playerRef->transform());
}

void truckCollision::activateCollision() {
    // True means the crash is still to come. It is cleared before any other work, so a second hit
    // cannot queue a second game over.
    if (!callHeliExplosionOnce) return;
    callHeliExplosionOnce = false;
    World& w = world();
    const Vec3 here = transform().position();
    if (particleEffect)
        if (GameObject* effect = w.instantiate(*particleEffect, here, kIdentity)) w.destroy(*effect, kCrashEffectSeconds);

    // Left enabled, the ray would make the body kinematic again on the next frame with nothing
    // ahead, and the fall would stop in mid-air.
    if (auto* ray = _truckRayCast.get()) ray->setEnabled(false);
    // The bike in flight: in a superhero level it was taken after this component started.
    if (const flyingTruck* ft = _flyingTruck.get(); ft && ft->playerTransform) player = ft->playerTransform;
    Transform* bike = player ? player.get() : &transform();
    if (auto* rb = bike->gameObject().getComponent<Rigidbody>()) {
        // A kinematic body ignores gravity, so both settings are needed for the bike to drop.
        rb->setIsKinematic(false);
        rb->setUseGravity(true);
    }
    if (auto* ft = _flyingTruck.get()) ft->setEnabled(false);

    // A bike at (10, 20, 100) puts the camera at (10, 24, 85), from where it is turned towards the
    // blast.
    pos = bike->position() + kCameraOffset;
    if (extraCamera)
        if (GameObject* cam = w.instantiate(*extraCamera, pos, kIdentity)) {
            cam->transform().lookAt(here);
            if (auto* rb = cam->getComponent<Rigidbody>()) rb->addForce(kCameraThrow, ForceMode::VelocityChange);
        }
    invoke(&truckCollision::callGameOver, gameOverDelay);
}

void truckCollision::callGameOver() {
    world().log().write("calling game over");
    if (auto* gc = gameManager.get()) gc->endWithGameOver("The bike flew into an obstacle");
}

// Ends the flight without a crash: only the mode flag changes, and the flyingTruck component stays
// enabled.
void truckCollision::stopFlying() {
    if (auto* ft = _flyingTruck.get()) ft->inFlyMode = false;
}

} // namespace rr
