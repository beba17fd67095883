#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/PhysicsPoses.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

using bullet::toBt;
using bullet::toVec;

namespace {

constexpr float kGap = 0.005f;  // kept between the capsule and what it stops against
constexpr int kSlideIterations = 4;

bool blocks(const btCollisionObject* o, const btCollisionObject* self, const PhysicsWorld& physics, int layer) {
    if (o == self || !o->hasContactResponse()) return false;
    return physics.layersCollide(layer, physics::describeObject(o).layer);
}

class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self, const PhysicsWorld& physics,
                  int layer)
        : ClosestConvexResultCallback(from, to), self_(self), physics_(physics), layer_(layer), dir_(to - from) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self_, physics_, layer_);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Surfaces the capsule is leaving do not stop it.
        if (n.dot(dir_) >= 0) return m_closestHitFraction;
        const auto* info = r.m_localShapeInfo;
        collider = physics::colliderOf(r.m_hitCollisionObject, info ? info->m_shapePart : -1,
                                       info ? info->m_triangleIndex : -1);
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }

    Collider* collider = nullptr;

private:
    const btCollisionObject* self_;
    const PhysicsWorld& physics_;
    int layer_;
    btVector3 dir_;
};

class PenetrationCallback : public btCollisionWorld::ContactResultCallback {
public:
    PenetrationCallback(const btCollisionObject* self, const PhysicsWorld& physics, int layer)
        : self_(self), physics_(physics), layer_(layer) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self_, physics_, layer_);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float depth = -cp.getDistance();
        if (depth <= deepest) return 0;
        deepest = depth;
        push = (a->getCollisionObject() == self_ ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB) * depth;
        return 0;
    }

    float deepest = 0;
    btVector3 push{0, 0, 0};

private:
    const btCollisionObject* self_;
    const PhysicsWorld& physics_;
    int layer_;
};

} // namespace

void CharacterController::setRadius(float r) {
    radius_ = r;
    geometryChanged();
}

void CharacterController::setHeight(float h) {
    height_ = h;
    geometryChanged();
}

ColliderGeometry CharacterController::geometry() const { return ColliderGeometry::capsule(radius_, height_, 1); }

void CharacterController::describe(TypeInfo<CharacterController>& t) {
    t.inherit<Collider>();
    t.field("radius", &CharacterController::radius_);
    t.field("height", &CharacterController::height_);
    t.field("slopeLimit", &CharacterController::slopeLimit_);
    t.field("stepOffset", &CharacterController::stepOffset_);
}

void CharacterController::place(const Vec3& position) {
    btCollisionObject& o = *state()->object;
    btTransform t = o.getWorldTransform();
    t.setOrigin(toBt(position));
    o.setWorldTransform(t);
    o.setInterpolationWorldTransform(t);
    if (auto* physics = world().module<PhysicsWorld>()) physics->bullet().world.updateSingleAabb(&o);
}

Vec3 CharacterController::depenetrate(Vec3 position) {
    PhysicsWorld& physics = *world().module<PhysicsWorld>();
    btCollisionObject& self = *state()->object;
    for (int i = 0; i < kSlideIterations; ++i) {
        place(position);
        PenetrationCallback cb(&self, physics, gameObject().layer());
        physics.bullet().world.contactTest(&self, cb);
        if (cb.deepest < 1e-4f) break;
        position += toVec(cb.push) * (1 + kGap);
    }
    return position;
}

Vec3 CharacterController::slide(Vec3 position, Vec3 delta, int phase) {
    PhysicsWorld& physics = *world().module<PhysicsWorld>();
    btCollisionObject& self = *state()->object;
    auto* shape = static_cast<btConvexShape*>(state()->shape.get());
    const float walkable = std::cos(glm::radians(std::clamp(slopeLimit_, 0.0f, 90.0f)));
    const Vec3 intended = delta;
    for (int i = 0; i < kSlideIterations; ++i) {
        const float len = glm::length(delta);
        if (len < 1e-6f) break;
        const Vec3 dir = delta / len;
        btTransform from = self.getWorldTransform(), to = from;
        from.setOrigin(toBt(position));
        to.setOrigin(toBt(position + delta));
        SweepCallback cb(from.getOrigin(), to.getOrigin(), &self, physics, gameObject().layer());
        physics.bullet().world.convexSweepTest(shape, from, to, cb);
        if (!cb.hasHit()) {
            position += delta;
            break;
        }
        const float travel = std::max(0.0f, cb.m_closestHitFraction * len - kGap);
        position += dir * travel;
        Vec3 n = glm::normalize(toVec(cb.m_hitNormalWorld));
        flags_ |= n.y >= walkable ? kCollidedBelow : n.y <= -0.7f ? kCollidedAbove : kCollidedSides;
        hits_.push_back({cb.collider, toVec(cb.m_hitPointWorld), n, dir, travel});

        const Vec3 rest = delta * (1 - cb.m_closestHitFraction);
        if (phase == kCollidedAbove) break;                         // a ceiling ends the rise
        if (phase == kCollidedBelow && n.y >= walkable) break;      // landed on walkable ground
        if (phase == kCollidedSides && n.y < walkable) {
            // Too steep to walk: treat it as a wall, so sliding never climbs it.
            n.y = 0;
            if (glm::length(n) < 1e-4f) break;
            n = glm::normalize(n);
        }
        delta = rest - n * glm::dot(rest, n);
        if (glm::dot(delta, intended) <= 0) break;
    }
    return position;
}

int CharacterController::move(const Vec3& displacement) {
    flags_ = kCollidedNone;
    hits_.clear();
    if (!state() || !state()->object || !world().module<PhysicsWorld>()) {
        transform().setPosition(transform().position() + displacement);
        velocity_ = world().time().deltaTime > 0 ? displacement / world().time().deltaTime : Vec3(0);
        return flags_;
    }
    // Start where the transform is, in case the game moved it since the last step.
    const Vec3 start = physics::standalonePose(*this).position;
    Vec3 p = depenetrate(start);

    const Vec3 up = axis::up;
    const float vertical = glm::dot(displacement, up);
    const Vec3 level = displacement - up * vertical;
    // Walking lifts by the step height first and drops back after, which carries the capsule
    // over ledges no higher than stepOffset.
    auto attempt = [&](Vec3 q, float step, bool& blocked) {
        const float rise = step + std::max(vertical, 0.0f);
        float climbed = 0;
        if (rise > 0) {
            const Vec3 before = q;
            q = slide(q, up * rise, kCollidedAbove);
            climbed = std::max(0.0f, glm::dot(q - before, up) - std::max(vertical, 0.0f));
        }
        const size_t hitsBefore = hits_.size();
        q = slide(q, level, kCollidedSides);
        blocked = hits_.size() > hitsBefore;
        const float drop = climbed + std::max(-vertical, 0.0f);
        if (drop > 0) q = slide(q, -up * drop, kCollidedBelow);
        return q;
    };
    const float step = glm::length(level) > 1e-6f ? stepOffset_ : 0.0f;
    bool blocked = false;
    Vec3 stepped = attempt(p, step, blocked);
    if (step > 0 && blocked && glm::dot(stepped - p, up) <= 1e-4f) {
        // The step climbed nothing and something was in the way: walk into it level instead,
        // so the capsule stops against a too-high ledge rather than rolling off its edge.
        flags_ = kCollidedNone;
        hits_.clear();
        stepped = attempt(p, 0, blocked);
    }
    p = stepped;

    place(p);
    Transform& t = transform();
    t.setPosition(t.position() + (p - start));
    state()->lastObjectPose = physics::objectPose(t);
    const float dt = world().time().deltaTime;
    velocity_ = dt > 0 ? (p - start) / dt : Vec3(0);
    return flags_;
}

} // namespace rr
