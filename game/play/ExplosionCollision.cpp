/*
 * Turns a hit by a tagged object into an explosion that fails the level. onCollisionEnter filters
 * by tag, explode does the immediate part (effect, sound and throws), and callGameOver follows
 * through a delayed invoke. Each missing piece, such as the effect or a Rigidbody, is skipped
 * without stopping the rest.
 */
#include "game/play/ExplosionCollision.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/TypeInfo.h"
#include "game/play/GameControllerScript.h"

namespace rr {

namespace {
// How long the explosion's effect stays, in seconds.
constexpr float kEffectSeconds = 5.0f;
// The throw: the bike up and to the side (world axes) and tumbling about its own X axis in
// rad/s; the obstacle itself away.
constexpr Vec3 kBikeThrow{4, 20, 0};
constexpr Vec3 kBikeSpin{10, 0, 0};
constexpr Vec3 kOwnThrow{5, 5, 2};
} // namespace

void explosionCollision::describe(TypeInfo<explosionCollision>& t) {
    t.field("tagToDetect", &explosionCollision::tagToDetect)
        .field("gameOverDelay", &explosionCollision::gameOverDelay)
        .field("particleEffect", &explosionCollision::particleEffect)
        .method("callGameOver", &explosionCollision::callGameOver);
}

void explosionCollision::onCollisionEnter(const Collision& collision) {
    if (collision.gameObject && collision.gameObject->compareTag(tagToDetect)) explode();
}

void explosionCollision::explode() {
    World& w = world();
    // The copy appears at the obstacle's position, unrotated, and only that copy is destroyed
    // later, not the template.
    if (particleEffect)
        if (GameObject* effect = w.instantiate(*particleEffect, transform().position(), kIdentity))
            w.destroy(*effect, kEffectSeconds);
    if (auto* sound = gameObject().getComponent<AudioSource>()) sound->play();

    auto* gc = w.findObjectOfType<GameControllerScript>();
    // The throw goes to the controller's playerRef, not to the object that hit, and needs a
    // Rigidbody on that very object, as its children are not searched.
    if (gc && gc->playerRef)
        if (auto* bike = gc->playerRef->getComponent<Rigidbody>()) {
            // This mode adds straight to the velocity whatever the mass: a bike moving at {1, 0,
            // 0} leaves at {5, 20, 0}.
            bike->addForce(kBikeThrow, ForceMode::VelocityChange);
            bike->addRelativeTorque(kBikeSpin, ForceMode::VelocityChange);
        }

    // Scheduled even when no bike was found to throw, so the level still fails.
    invoke(&explosionCollision::callGameOver, gameOverDelay);

    if (auto* body = gameObject().getComponent<Rigidbody>()) body->addForce(kOwnThrow, ForceMode::VelocityChange);
}

void explosionCollision::callGameOver() {
    world().log().write("calling game over");
    if (auto* gc = world().findObjectOfType<GameControllerScript>()) gc->endWithGameOver("The bike was blown up");
}

} // namespace rr
