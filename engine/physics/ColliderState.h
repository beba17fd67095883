#pragma once
// What the physics world keeps for a registered collider.
#include <memory>
#include <vector>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/ShapeFactory.h"

namespace rr {
class Rigidbody;
class Transform;
} // namespace rr

namespace rr::physics {

struct ColliderState {
    // The triangles a concave shape refers to, so declared before it.
    std::shared_ptr<TriangleMesh> triangles;
    // The collider's own shape at its object's scale; a compound refers to it.
    std::unique_ptr<btCollisionShape> shape;
    void dropShape() {
        shape.reset();
        triangles.reset();
    }
    // Mass properties of the shape: volume in m³ and the inertia of 1 kg of it.
    float volume = 0;
    btVector3 unitInertia{0, 0, 0};
    bool concave = false;
    Vec3 builtScale{1, 1, 1};

    // A standalone collider (static, trigger or controller) has its own object.
    std::unique_ptr<btCollisionObject> object;
    // The rigidbody it moves with: the compound it is a member of, or the one it follows.
    Rigidbody* body = nullptr;
    bool member = false;
    // The collider's object and its parents when it was placed: while they stay the same, so
    // does the rigidbody it belongs to (rigidbodies coming and going re-place it themselves).
    std::vector<const Transform*> ancestry;

    // The shape's pose relative to the rigidbody's object (members and followers).
    Pose relative;
    // A standalone collider's object pose when it was last placed.
    Pose lastObjectPose;
    int lastLayer = 0;
};

} // namespace rr::physics
