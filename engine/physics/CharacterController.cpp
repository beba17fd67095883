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

// Contact and surface normals closer than this (about 10°) are the same face, not an edge.
constexpr float kSameFace = 0.985f;

bool blocks(const btCollisionObject* o, const btCollisionObject* self, const PhysicsWorld& physics, int layer) {
    if (o == self || !o->hasContactResponse()) return false;
    return physics.layersCollide(layer, physics::describeObject(o).layer);
}

class SurfaceRayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    SurfaceRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self,
                       const PhysicsWorld& physics, int layer)
        : ClosestRayResultCallback(from, to), self_(self), physics_(physics), layer_(layer) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self_, physics_, layer_);
    }

private:
    const btCollisionObject* self_;
    const PhysicsWorld& physics_;
    int layer_;
};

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

CharacterController::Contact CharacterController::classify(const Vec3& point, const Vec3& n) const {
    const float walkable = this->walkable();
    // A rounded capsule meets an edge with a normal that leans from the edge towards its axis,
    // which says nothing about the faces there. The face just past the contact, looked at from
    // above, tells a slope (same normal) from the edge of a ledge's top (a different one).
    Contact c;
    c.top = glm::dot(point, axis::up);
    Vec3 surface = n;
    const Vec3 across{n.x, 0, n.z};
    if (n.y > 0.05f && glm::length(across) > 1e-4f) {
        // Far enough in to pass the few centimetres a box's collision margin rounds its edges.
        const Vec3 at = point - glm::normalize(across) * 0.05f;
        const btVector3 from = toBt(at + axis::up * 0.1f), to = toBt(at - axis::up * 0.1f);
        const PhysicsWorld& physics = *world().module<PhysicsWorld>();
        SurfaceRayCallback cb(from, to, state()->object.get(), physics, gameObject().layer());
        physics.bullet().world.rayTest(from, to, cb);
        if (cb.hasHit()) {
            surface = glm::normalize(toVec(cb.m_hitNormalWorld));
            c.top = std::max(c.top, glm::dot(toVec(cb.m_hitPointWorld), axis::up));
        }
    }
    c.slope = n.y >= walkable && glm::dot(surface, n) >= kSameFace;
    // Standing on a walkable face or on the edge of one carries the capsule.
    c.side = n.y > 0.05f && surface.y >= walkable ? kCollidedBelow : n.y <= -0.7f ? kCollidedAbove : kCollidedSides;
    return c;
}

float CharacterController::walkable() const {
    return std::cos(glm::radians(std::clamp(slopeLimit_, 0.0f, 90.0f)));
}

void CharacterController::touch(const ControllerColliderHit& hit, int side) {
    flags_ |= side;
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
            touch({t.collider, toVec(t.point), n, moveDirection, 0}, classify(toVec(t.point), n).side);
        }
        const float depth = cb.deepest - kTouch;
        if (depth < 1e-4f) break;
        position += toVec(cb.push) * (depth / cb.deepest * (1 + kGap));
    }
    return position;
}

Vec3 CharacterController::slide(Vec3 position, Vec3 delta, int phase, bool* met, float ledgeTop) {
    PhysicsWorld& physics = *world().module<PhysicsWorld>();
    btCollisionObject& self = *state()->object;
    auto* shape = static_cast<btConvexShape*>(state()->shape.get());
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
        const Vec3 point = toVec(cb.m_hitPointWorld);
        Contact contact = classify(point, n);
        // The edge of a ledge higher than the step allows is no ground to stand on.
        if (contact.side == kCollidedBelow && !contact.slope && contact.top > ledgeTop)
            contact.side = kCollidedSides;
        touch({cb.collider, point, n, dir, travel}, contact.side);
        if (met && phase != kCollidedBelow) *met = true;

        const Vec3 rest = delta * (1 - cb.m_closestHitFraction);
        if (phase == kCollidedAbove) break;  // a ceiling ends the rise
        // Landed on walkable ground or on the edge of a ledge's top: it rests there, rather than
        // sliding off the edge's round, so it neither jitters nor sinks while it stands there.
        if (phase == kCollidedBelow && contact.side == kCollidedBelow) {
            if (met) *met = true;
            break;
        }
        if (phase == kCollidedSides && !contact.slope) {
            // Too steep to walk, or an edge only the step may carry it over: treat it as a wall,
            // so sliding never climbs it.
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
    // Where the capsule may stand on a ledge's edge: no higher than a step above its bottom.
    const auto* capsule = static_cast<const btCapsuleShape*>(state()->shape.get());
    const float bottom = glm::dot(p, up) - capsule->getHalfHeight() - capsule->getRadius();
    const float ledgeTop = bottom + std::max(stepOffset_, 0.0f) + kTouch;
    // Walking lifts by the step height first and drops back after, which carries the capsule
    // over ledges no higher than stepOffset.
    auto attempt = [&](Vec3 q, float step, bool& blocked, bool& landed) {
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
        landed = false;
        if (drop > 0) q = slide(q, -up * drop, kCollidedBelow, &landed, ledgeTop);
        return q;
    };
    const float step = glm::length(level) > 1e-6f ? stepOffset_ : 0.0f;
    bool blocked = false, landed = false;
    Vec3 stepped = attempt(p, step, blocked, landed);
    const bool rose = glm::dot(stepped - p, up) > kGap;
    if (step > 0 && (landed ? blocked && !rose : blocked || rose)) {
        // The step climbed nothing against something in the way, or ended higher up on nothing
        // to stand on: walk level instead, so the capsule stops against a too-high ledge rather
        // than rolling off its edge or creeping up it.
        flags_ = recoveredFlags;
        hits_.resize(recoveredHits);
        stepped = attempt(p, 0, blocked, landed);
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
