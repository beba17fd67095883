#pragma once
// Where colliders and bodies are, read from the transforms the game sets.
#include "engine/physics/BulletConvert.h"

namespace rr {
class Collider;
class Rigidbody;
class Transform;
} // namespace rr

namespace rr::physics {

// The object's world pose, as its transform gives it.
Pose objectPose(const Transform& t);
// The collider's shape frame (its object's frame moved by the scaled center) relative to the
// rigidbody's object, in metres. Built from local transform values only, so it stays the
// same bit for bit while the body moves.
Pose relativePose(const Collider& c, const Rigidbody& rb);
// The shape frame of a collider with no rigidbody, in the world.
Pose standalonePose(const Collider& c);
// Where the collider's shape is in the physics world now.
btTransform shapeTransform(const Collider& c);

} // namespace rr::physics
