#pragma once
// Small value types of the physics API: force modes, ray queries and their hits, collision
// reports, rigidbody constraint bits and layers.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"

namespace rr {

class Collider;
class GameObject;
class Rigidbody;

// How addForce and addTorque read their argument.
enum class ForceMode {
    Force,           // newtons (newton-metres), over one fixed step: dv = F dt / m
    Acceleration,    // m/s² (rad/s²), over one fixed step, whatever the mass: dv = F dt
    Impulse,         // newton-seconds, at once: dv = F / m
    VelocityChange,  // m/s (rad/s), at once, whatever the mass: dv = F
};

// Bits of Rigidbody::constraints (scene field "constraints"). Rotations freeze about the world
// axes.
enum RigidbodyConstraints : int {
    kConstraintsNone = 0,
    kFreezePositionX = 2,
    kFreezePositionY = 4,
    kFreezePositionZ = 8,
    kFreezeRotationX = 16,
    kFreezeRotationY = 32,
    kFreezeRotationZ = 64,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

// Layers are GameObject::layer values 0 ... 31; masks have one bit per layer.
inline constexpr int kLayerCount = 32;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr uint32_t kAllLayers = 0xffffffffu;
// What a ray tests when no mask is given: everything but the "ignore raycast" layer.
inline constexpr uint32_t kDefaultRaycastLayers = kAllLayers & ~(1u << kIgnoreRaycastLayer);
// The longest ray a query casts; longer ones are cut to it.
inline constexpr float kMaxRayDistance = 100000.0f;

// Whether a ray query reports trigger colliders.
enum class QueryTriggers { Ignore, Collide };

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};  // need not be unit length
};

struct RaycastHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};  // of the surface hit, facing the ray's origin
    float distance = 0;    // from the ray's origin, in metres
    Collider* collider = nullptr;
};

struct ContactPoint {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};  // points from the other collider towards this one
    float separation = 0;  // negative while the two overlap
};

// One side's view of a contact between two colliders, handed to onCollisionEnter/Stay/Exit.
// The pointers stay valid for the duration of the call.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Rigidbody* rigidbody = nullptr;    // the other collider's rigidbody, if it has one
    // The other side's velocity minus this side's, at the start of the step (so an Enter
    // reports the approach speed, not the rebound).
    Vec3 relativeVelocity{0, 0, 0};
    std::vector<ContactPoint> contacts;  // empty on Exit
    Vec3 impulse{0, 0, 0};               // pushed onto this side during the step, in N·s
};

} // namespace rr
