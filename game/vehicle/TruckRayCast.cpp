/*
 * Casts a ray ahead of the bike each frame of its flight and switches the body between kinematic
 * and simulated by what it meets. A clear path holds the body kinematic; a tagged obstacle frees
 * it and then either ends the flight mode or hands over to truckCollision.
 */
#include "game/vehicle/TruckRayCast.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/TypeInfo.h"
#include "game/vehicle/FlyingTruck.h"
#include "game/vehicle/TruckCollision.h"

namespace rr {

void truckRayCast::describe(TypeInfo<truckRayCast>& t) { t.field("reach", &truckRayCast::reach); }

void truckRayCast::start() {
    // The search for the body begins at the parent, so one on this object itself is not
    // considered.
    if (Transform* parent = transform().parent())
        truckRB = Ref<Rigidbody>(parent->gameObject().getComponentInParent<Rigidbody>());
    ft = Ref<flyingTruck>(world().findObjectOfType<flyingTruck>());
    // The crash of this bike: a superhero level parks several bikes with wings.
    truckCollision* own = gameObject().getComponentInParent<truckCollision>();
    TC = Ref<truckCollision>(own ? own : world().findObjectOfType<truckCollision>());
}

void truckRayCast::update() {
    flyingTruck* flight = ft.get();
    const PhysicsWorld* physics = world().module<PhysicsWorld>();
    if (!flight || !flight->inFlyMode || !physics) return;
    Rigidbody* rb = truckRB.get();
    // Only the nose of the bike in flight looks ahead, not those of bikes parked with wings.
    if (rb && flight->player && &rb->gameObject() != flight->player.get()) return;
    const auto hit = physics->raycast(transform().position(), transform().forward(), reach);
    if (!hit) {
        if (rb) rb->setIsKinematic(true);
        return;
    }
    // A hit with neither tag changes nothing, and the body stays as the earlier frames left it.
    const GameObject& other = hit->collider->gameObject();
    if (other.compareTag("detectionObject")) {
        if (rb) rb->setIsKinematic(false);
        // This also stops the update at its first check from the next frame on, so the body is not
        // made kinematic again.
        flight->inFlyMode = false;
    } else if (other.compareTag("enemy")) {
        if (rb) rb->setIsKinematic(false);
        if (auto* crash = TC.get()) crash->activateCollision();
    }
}

} // namespace rr
