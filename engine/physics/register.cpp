/*
 * Binds each physics component class to the name it is looked up by in the caller's registry; each
 * string here equals its class name, so renaming a class leaves its registered name unchanged
 * until the string is edited.
 */
#include "engine/physics/register.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsCodecs.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace rr {

void registerPhysicsTypes(Registry& registry) {
    registry.add<Rigidbody>("Rigidbody");
    registry.add<BoxCollider>("BoxCollider");
    registry.add<SphereCollider>("SphereCollider");
    registry.add<CapsuleCollider>("CapsuleCollider");
    registry.add<MeshCollider>("MeshCollider");
    registry.add<CharacterController>("CharacterController");
    registry.add<WheelCollider>("WheelCollider");
}

} // namespace rr
