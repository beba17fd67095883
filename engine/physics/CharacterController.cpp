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
constexpr float kTouch = 2 * kGap;  // nearer than this counts as touching, as after a stop
constexpr int kSlideIterations = 4;

// Which side of the capsule a surface with normal `n` (towards the capsule) meets it.
int sideOf(const Vec3& n, float walkable) {
    return n.y >= walkable ? kCollidedBelow : n.y <= -0.7f ? kCollidedAbove : kCollidedSides;
}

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

// What a probe, the capsule grown by kTouch, overlaps: each collider once at its deepest
// point, and the deepest penetration of all, which depenetrate() pushes out of first. The
// probe reports what merely touches the capsule, which separated contact tests do not.
class OverlapCallback : public btCollisionWorld::ContactResultCallback {
public:
    struct Touch {
        Collider* collider;
        btVector3 point;   // on the touched collider
        btVector3 normal;  // out of the touched collider, towards the capsule
        float depth;       // into the probe, kTouch more than into the capsule
    };

    // `probe` is tested in the place of `self`.
    OverlapCallback(const btCollisionObject* probe, const btCollisionObject* self, const PhysicsWorld& physics, int layer)
        : probe_(probe), self_(self), physics_(physics), layer_(layer) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self_, physics_, layer_);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int partA, int indexA,
                             const btCollisionObjectWrapper* b, int partB, int indexB) override {
        const float depth = -cp.getDistance();
        if (depth <= 0) return 0;
        const bool selfIsA = a->getCollisionObject() == probe_;
        const btVector3 normal = selfIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        Collider* collider = selfIsA ? physics::colliderOf(b->getCollisionObject(), partB, indexB)
                                     : physics::colliderOf(a->getCollisionObject(), partA, indexA);
        const Touch touch{collider, selfIsA ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA(), normal, depth};
        auto known = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.collider == collider; });
        if (known == touches.end())
            touches.push_back(touch);
        else if (depth > known->depth)
            *known = touch;
        if (depth > deepest) {
            deepest = depth;
            push = normal * depth;
        }
        return 0;
    }

    std::vector<Touch> touches;
    float deepest = 0;
    btVector3 push{0, 0, 0};

private:
    const btCollisionObject* probe_;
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

float CharacterController::walkable() const {
    return std::cos(glm::radians(std::clamp(slopeLimit_, 0.0f, 90.0f)));
}

void CharacterController::touch(const ControllerColliderHit& hit) {
    flags_ |= sideOf(hit.normal, walkable());
    const bool known = std::any_of(hits_.begin(), hits_.end(),
                                   [&](const ControllerColliderHit& h) { return h.collider == hit.collider; });
    if (!known) hits_.push_back(hit);
}

Vec3 CharacterController::depenetrate(Vec3 position, const Vec3& moveDirection) {
    PhysicsWorld& physics = *world().module<PhysicsWorld>();
    btCollisionObject& self = *state()->object;
    const auto* capsule = static_cast<const btCapsuleShape*>(state()->shape.get());
    btCapsuleShape grown(capsule->getRadius() + kTouch, 2 * capsule->getHalfHeight());
    btCollisionObject probe;
    probe.setCollisionShape(&grown);
    for (int i = 0; i < kSlideIterations; ++i) {
        place(position);
        probe.setWorldTransform(self.getWorldTransform());
        OverlapCallback cb(&probe, &self, physics, gameObject().layer());
        physics.bullet().world.contactTest(&probe, cb);
        for (const auto& t : cb.touches) {
            const Vec3 n = glm::normalize(toVec(t.normal));
            // A surface merely touched that the move leaves (the ground under a jump) is not met.
            if (t.depth <= kTouch && glm::dot(n, moveDirection) > 1e-3f) continue;
            touch({t.collider, toVec(t.point), n, moveDirection, 0});
        }
        const float depth = cb.deepest - kTouch;
        if (depth < 1e-4f) break;
        position += toVec(cb.push) * (depth / cb.deepest * (1 + kGap));
    }
    return position;
}

Vec3 CharacterController::slide(Vec3 position, Vec3 delta, int phase, bool* met) {
    PhysicsWorld& physics = *world().module<PhysicsWorld>();
    btCollisionObject& self = *state()->object;
    auto* shape = static_cast<btConvexShape*>(state()->shape.get());
    const float walkable = this->walkable();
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
        touch({cb.collider, toVec(cb.m_hitPointWorld), n, dir, travel});
        if (met) *met = true;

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
    const float length = glm::length(displacement);
    Vec3 p = depenetrate(start, length > 1e-6f ? displacement / length : Vec3(0));
    const int recoveredFlags = flags_;
    const size_t recoveredHits = hits_.size();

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
        blocked = false;
        q = slide(q, level, kCollidedSides, &blocked);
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
        flags_ = recoveredFlags;
        hits_.resize(recoveredHits);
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
