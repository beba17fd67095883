#pragma once
// What the physics world keeps for a registered rigidbody.
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/BulletConvert.h"

namespace rr {
class Collider;
}

namespace rr::physics {

struct RigidbodyState {
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider*> members;    // the compound's children, in order
    std::vector<Collider*> followers;  // triggers and controllers that move with it
    bool dirty = false;                // members changed; the compound is rebuilt before the next step
    bool placed = false;               // (re)built since the last step, so it counts as moved

    // The body frame (centre of mass, principal axes of inertia) relative to the object.
    Pose offset;

    // The object's pose as last written back or pushed; anything else is a teleport.
    Pose lastObjectPose;
    Pose previousObjectPose;  // before the last step, for drawing in between
    int lastLayer = 0;

    // Velocity changes waiting for the next step (world space).
    Vec3 pendingVelocity{0, 0, 0};
    Vec3 pendingAngular{0, 0, 0};
    Vec3 pendingAcceleration{0, 0, 0};
    Vec3 pendingAngularAcceleration{0, 0, 0};
    std::optional<Vec3> targetPosition;
    std::optional<Quat> targetRotation;

    Vec3 velocityBeforeStep{0, 0, 0};
    btTransform startOfStep = btTransform::getIdentity();
    float thinnest = 0;  // half the smallest extent of the compound's bounds
    float reach = 0;     // half the diagonal of the compound's bounds
    btVector3 inertia{0, 0, 0};  // principal moments, as the colliders give them
    bool evenInertia = false;    // turning with one mean inertia this step (see PhysicsWorld)
};

} // namespace rr::physics
