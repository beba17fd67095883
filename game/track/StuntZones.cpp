/*
 * Reacts to colliders tagged "Player" by changing the bike's rigidbody: its constraints, its
 * kinematic flag or its velocity. The collider only serves as the signal; the body is then reached
 * through a reference or a fresh tag lookup. A missing player or rigidbody leaves that body
 * untouched.
 */
#include "game/track/StuntZones.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/TypeInfo.h"
#include "game/play/GameControllerScript.h"
#include "kit/bike/BikeController.h"

namespace rr {

namespace {
constexpr const char* kPlayerTag = "Player";

bool playerCollider(const Collider& c) { return c.gameObject().compareTag(kPlayerTag); }
} // namespace

void VerticalStunt::describe(TypeInfo<VerticalStunt>& t) { t.field("PlayerCar", &VerticalStunt::PlayerCar); }

// Overwrites whatever `PlayerCar` held before, unlike StopBike, which searches only when its
// reference is empty.
void VerticalStunt::start() { PlayerCar = Ref<GameObject>(world().findWithTag(kPlayerTag)); }

void VerticalStunt::onTriggerEnter(Collider& other) {
    if (!playerCollider(other) || !PlayerCar) return;
    if (auto* body = PlayerCar->getComponent<Rigidbody>()) body->setConstraints(kConstraintsNone);
}

void StopBike::describe(TypeInfo<StopBike>& t) { t.field("gameControllerScript", &StopBike::gameControllerScript); }

void StopBike::start() {
    if (!gameControllerScript)
        gameControllerScript = Ref<GameControllerScript>(world().findObjectOfType<GameControllerScript>());
}

void StopBike::onTriggerEnter(Collider& other) {
    // `playerRef` is read on entry, not cached in start(), so the bike current at that moment is
    // the one frozen.
    if (!playerCollider(other) || !gameControllerScript || !gameControllerScript->playerRef) return;
    if (auto* body = gameControllerScript->playerRef->getComponent<Rigidbody>()) body->setIsKinematic(true);
}

void ReduceSpeed::describe(TypeInfo<ReduceSpeed>& t) { t.field("RequiredSpeed", &ReduceSpeed::RequiredSpeed); }

void ReduceSpeed::onTriggerStay(Collider& other) {
    if (!playerCollider(other)) return;
    GameObject* player = world().findWithTag(kPlayerTag);
    if (!player) return;
    if (auto* bike = player->getComponentInChildren<BikeController>()) bike->setSpeedKmh(RequiredSpeed);
    // Replaces the whole velocity, so sideways and vertical motion go too: RequiredSpeed 40 gives
    // (0, 0, 20).
    if (auto* body = player->getComponent<Rigidbody>()) body->setVelocity({0, 0, RequiredSpeed * 0.5f});
}

} // namespace rr
