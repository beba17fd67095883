#pragma once
#include "engine/scene/Registry.h"

namespace rr {

// Rigidbody, BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, CharacterController
// and WheelCollider, under those names.
void registerPhysicsTypes(Registry& registry);

} // namespace rr
