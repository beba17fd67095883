#pragma once
// The physics of one world, on Bullet: world.addModule<PhysicsWorld>(world).
//
// Each fixed step: transforms moved by game code are pushed into the physics world (static,
// kinematic and teleported bodies), wheels apply their forces, Bullet runs exactly one step of
// the fixed time, dynamic bodies' poses are written back to their transforms, and then the
// trigger and collision events of the step are delivered from a list collected after it, so
// a handler may move, deactivate or destroy anything. Enter comes on the first step two
// colliders touch, Stay on each later one, Exit on the first step they no longer do. A
// collider that is disabled, deactivated or destroyed while touching something ends those
// contacts at once with one Exit each, sent to whichever side is still active.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldModule.h"
#include "engine/physics/PhysicsTypes.h"

namespace rr {

class CharacterController;
class Collider;
class Rigidbody;
class WheelCollider;
class World;
namespace physics {
struct BulletWorld;
class ContactTracker;
class TriangleMeshes;
} // namespace physics

class PhysicsWorld : public WorldModule {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    World& world() const { return world_; }

    const Vec3& gravity() const { return gravity_; }
    void setGravity(const Vec3& g);

    // The layer collision matrix: every pair of layers collides until told otherwise.
    void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool layersCollide(int layerA, int layerB) const;

    // The nearest collider a ray hits within maxDistance.
    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kMaxRayDistance,
                                      uint32_t layerMask = kDefaultRaycastLayers,
                                      QueryTriggers triggers = QueryTriggers::Ignore) const;
    // Every collider the ray hits (the nearest point of each), nearest first.
    std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kMaxRayDistance,
                                       uint32_t layerMask = kDefaultRaycastLayers,
                                       QueryTriggers triggers = QueryTriggers::Ignore) const;

    // The window calls this every frame with the camera ray under the mouse; components of
    // the object whose collider the pointer enters or leaves get onMouseEnter/onMouseExit.
    // Triggers count; the "ignore raycast" layer does not.
    void updatePointer(const Vec3& origin, const Vec3& direction);
    // The pointer left the window (or the game lost focus).
    void clearPointer();

    // Whether moving bodies are drawn between their last two steps (Rigidbody.h). Off unless
    // switched on: a windowed run draws smoother with it; a headless run has nothing to draw,
    // so its cameras follow the bodies' own poses.
    bool interpolates() const { return interpolates_; }
    void setInterpolates(bool on) { interpolates_ = on; }
    // How far the clock has run past the last step, in steps (0 ... 1): the remainder the
    // frame's fixed steps left over.
    float stepFraction() const;

    void fixedStep(float dt) override;

    // Registration, called by the components themselves.
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void colliderChanged(Collider& c);
    void addRigidbody(Rigidbody& rb);
    void removeRigidbody(Rigidbody& rb);
    void rigidbodyChanged(Rigidbody& rb);
    void addWheel(WheelCollider& w);
    void removeWheel(WheelCollider& w);

    // Internals shared by the physics sources.
    physics::BulletWorld& bullet() const { return *bullet_; }
    // Ray test for wheels and controllers: skips `ignore`'s colliders, triggers and the
    // "ignore raycast" layer, honours the layer matrix for `layer`.
    std::optional<RaycastHit> probe(const Vec3& origin, const Vec3& direction, float maxDistance, int layer,
                                    const Rigidbody* ignore) const;

private:
    void placeCollider(Collider& c);
    void unplaceCollider(Collider& c);
    Rigidbody* findAttachedBody(const Collider& c) const;
    void syncBeforeStep();
    void sweepFastBodies();
    void keepFrozenAxesApart(Rigidbody& rb);
    void writeBackAfterStep();
    void rebuildBody(Rigidbody& rb);

    World& world_;
    Vec3 gravity_{0, -9.81f, 0};
    std::array<uint32_t, kLayerCount> layerMatrix_;
    std::unique_ptr<physics::BulletWorld> bullet_;
    std::unique_ptr<physics::TriangleMeshes> triangles_;
    std::unique_ptr<physics::ContactTracker> contacts_;
    std::vector<Collider*> colliders_;  // in registration order
    std::vector<Rigidbody*> bodies_;
    std::vector<WheelCollider*> wheels_;
    Ref<Collider> hovered_;
    bool interpolates_ = false;
    uint64_t nextSerial_ = 1;
};

} // namespace rr
