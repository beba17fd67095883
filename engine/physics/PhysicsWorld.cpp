#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/MassProperties.h"
#include "engine/physics/PhysicsPoses.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyState.h"
#include "engine/physics/ShapeFactory.h"
#include "engine/physics/WheelCollider.h"

namespace rr {

using bullet::toBt;
using bullet::toVec;
using physics::ColliderState;
using physics::RigidbodyState;

namespace {

// Bullet multiplies the two sides' friction and restitution; storing square roots makes the
// product their geometric mean.
void setMaterial(btCollisionObject& o, const Collider& c) {
    o.setFriction(std::sqrt(std::max(c.friction(), 0.0f)));
    o.setRestitution(std::sqrt(std::clamp(c.bounciness(), 0.0f, 1.0f)));
}

int layerOf(const GameObject& o) { return o.layer() & (kLayerCount - 1); }

std::vector<const Transform*> ancestryOf(const Collider& c) {
    std::vector<const Transform*> out;
    for (const Transform* t = &c.transform(); t; t = t->parent()) out.push_back(t);
    return out;
}

bool sameAncestry(const Collider& c, const std::vector<const Transform*>& ancestry) {
    size_t i = 0;
    for (const Transform* t = &c.transform(); t; t = t->parent(), ++i)
        if (i >= ancestry.size() || ancestry[i] != t) return false;
    return i == ancestry.size();
}

template <class T>
void eraseValue(std::vector<T*>& v, T* value) {
    v.erase(std::remove(v.begin(), v.end(), value), v.end());
}

} // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {
    layerMatrix_.fill(kAllLayers);
    bullet_ = std::make_unique<physics::BulletWorld>(layerMatrix_);
    bullet_->world.setGravity(toBt(gravity_));
    triangles_ = std::make_unique<physics::TriangleMeshes>(ShapeMeshCache::of(world));
    contacts_ = std::make_unique<physics::ContactTracker>();
}

// The world tears its objects down (each component's onDisable) before its modules, so
// nothing is registered any more here.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setGravity(const Vec3& g) {
    gravity_ = g;
    bullet_->world.setGravity(toBt(g));
    for (Rigidbody* rb : bodies_) {
        if (rb->isKinematic() || !rb->useGravity()) continue;
        rb->state()->body->setGravity(toBt(g));
        rb->state()->body->activate(true);
    }
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        world_.log().write("ignoreLayerCollision: layers are 0 ... 31, not " + std::to_string(a) + " and " +
                           std::to_string(b));
        return;
    }
    const uint32_t bitA = 1u << a, bitB = 1u << b;
    if (ignore) {
        layerMatrix_[a] &= ~bitB;
        layerMatrix_[b] &= ~bitA;
    } else {
        layerMatrix_[a] |= bitB;
        layerMatrix_[b] |= bitA;
    }
    // Existing pairs were admitted under the old matrix; ask again.
    for (Collider* c : colliders_)
        if (c->state()->object) bullet_->readd(*c->state()->object);
    for (Rigidbody* rb : bodies_) bullet_->readd(*rb->state()->body);
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    return (layerMatrix_[a & (kLayerCount - 1)] >> (b & (kLayerCount - 1))) & 1u;
}

// ---- colliders -------------------------------------------------------------------------------

Rigidbody* PhysicsWorld::findAttachedBody(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (Rigidbody* rb = t->gameObject().getComponent<Rigidbody>(); rb && rb->physics_ == this) return rb;
    return nullptr;
}

void PhysicsWorld::addCollider(Collider& c) {
    if (c.physics_) return;
    c.physics_ = this;
    if (c.serial_ == 0) c.serial_ = nextSerial_++;
    c.state_ = std::make_unique<ColliderState>();
    colliders_.push_back(&c);
    placeCollider(c);
}

void PhysicsWorld::removeCollider(Collider& c) {
    if (c.physics_ != this) return;
    auto ended = contacts_->takePairsOf(c);
    unplaceCollider(c);
    eraseValue(colliders_, &c);
    c.state_.reset();
    c.physics_ = nullptr;
    contacts_->deliverExits(ended);
}

void PhysicsWorld::colliderChanged(Collider& c) {
    if (c.physics_ != this) return;
    unplaceCollider(c);
    placeCollider(c);
}

void PhysicsWorld::placeCollider(Collider& c) {
    ColliderState& st = *c.state_;
    Rigidbody* rb = findAttachedBody(c);
    const Vec3 scale = c.transform().lossyScale();
    const bool member = rb && !c.isTrigger() && !c.isCharacterController();
    physics::BuiltShape built =
        physics::buildShape(c.geometry(), scale, !member || rb->isKinematic(), *triangles_);
    st.shape = std::move(built.shape);
    st.triangles = std::move(built.triangles);
    st.volume = built.volume;
    st.unitInertia = built.unitInertia;
    st.concave = built.concave;
    st.builtScale = scale;
    st.body = rb;
    st.member = member;
    st.ancestry = ancestryOf(c);
    st.lastLayer = layerOf(c.gameObject());

    if (member) {
        auto& members = rb->state_->members;
        auto at = std::find_if(members.begin(), members.end(), [&](Collider* m) { return m->serial() > c.serial(); });
        members.insert(at, &c);
        rebuildBody(*rb);
        return;
    }

    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(st.shape.get());
    physics::tagObject(*object, c);
    const bool moving = rb || c.isCharacterController();
    object->setCollisionFlags(moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
    physics::setContactResponse(*object, !c.isTrigger());
    setMaterial(*object, c);
    if (rb) {
        st.relative = physics::relativePose(c, *rb);
        const RigidbodyState& b = *rb->state_;
        object->setWorldTransform(b.body->getWorldTransform() * toBt(b.offset).inverse() * toBt(st.relative));
        rb->state_->followers.push_back(&c);
    } else {
        object->setWorldTransform(toBt(physics::standalonePose(c)));
        st.lastObjectPose = physics::objectPose(c.transform());
    }
    object->setInterpolationWorldTransform(object->getWorldTransform());
    // Static objects never need their bounds refreshed by Bullet; moving ones always do.
    object->forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    st.object = std::move(object);
    bullet_->add(*st.object);
    bullet_->wakeAround(*st.object);
}

void PhysicsWorld::unplaceCollider(Collider& c) {
    ColliderState& st = *c.state_;
    if (st.member && st.body) {
        eraseValue(st.body->state_->members, &c);
        // The compound still points at this shape until it is rebuilt without it.
        rebuildBody(*st.body);
    } else if (st.object) {
        if (st.body) eraseValue(st.body->state_->followers, &c);
        bullet_->wakeAround(*st.object);
        bullet_->remove(*st.object);
        st.object.reset();
    }
    st.dropShape();
    st.body = nullptr;
    st.member = false;
}

// ---- rigidbodies -----------------------------------------------------------------------------

void PhysicsWorld::addRigidbody(Rigidbody& rb) {
    if (rb.physics_) return;
    rb.physics_ = this;
    rb.state_ = std::make_unique<RigidbodyState>();
    RigidbodyState& st = *rb.state_;
    st.compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, st.compound.get());
    st.body = std::make_unique<btRigidBody>(info);
    physics::tagObject(*st.body, rb);
    bodies_.push_back(&rb);
    rebuildBody(rb);
    // Colliders already registered that now belong to this body (it arrived after them, or
    // sits between them and a rigidbody further up) move into it.
    std::vector<Collider*> adopt;
    for (Collider* c : colliders_)
        if (c->state_->body != &rb && findAttachedBody(*c) == &rb) adopt.push_back(c);
    for (Collider* c : adopt) {
        unplaceCollider(*c);
        placeCollider(*c);
    }
}

void PhysicsWorld::removeRigidbody(Rigidbody& rb) {
    if (rb.physics_ != this) return;
    RigidbodyState& st = *rb.state_;
    bullet_->wakeAround(*st.body);
    bullet_->remove(*st.body);
    std::vector<Collider*> orphans = st.members;
    orphans.insert(orphans.end(), st.followers.begin(), st.followers.end());
    for (Collider* c : orphans) {
        ColliderState& cs = *c->state_;
        if (cs.object) bullet_->remove(*cs.object);
        cs.object.reset();
        cs.dropShape();
        cs.body = nullptr;
        cs.member = false;
    }
    st.members.clear();
    st.followers.clear();
    eraseValue(bodies_, &rb);
    rb.physics_ = nullptr;
    // Colliders that stay active become static, or join a rigidbody further up. Those being
    // switched off with it are placed again before the next step if they stay registered.
    for (Collider* c : orphans)
        if (c->isActiveAndEnabled()) placeCollider(*c);
    rb.state_.reset();
}

void PhysicsWorld::rigidbodyChanged(Rigidbody& rb) {
    if (rb.physics_ != this) return;
    // A body that turned kinematic may keep concave meshes, a dynamic one needs hulls.
    std::vector<Collider*> members = rb.state_->members;
    for (Collider* c : members) {
        eraseValue(rb.state_->members, c);
        c->state_->dropShape();
        c->state_->member = false;
        c->state_->body = nullptr;
    }
    rebuildBody(rb);
    for (Collider* c : members) placeCollider(*c);
}

void PhysicsWorld::rebuildBody(Rigidbody& rb) {
    RigidbodyState& st = *rb.state_;
    btRigidBody& body = *st.body;
    if (body.isInWorld()) bullet_->remove(body);

    std::vector<physics::MassPart> parts;
    for (Collider* c : st.members) {
        ColliderState& cs = *c->state_;
        cs.relative = physics::relativePose(*c, rb);
        btVector3 lo, hi;
        cs.shape->getAabb(btTransform::getIdentity(), lo, hi);
        parts.push_back({cs.relative, cs.volume, cs.unitInertia, (lo + hi) * 0.5f});
    }
    const physics::MassProperties mp = physics::computeMassProperties(parts, rb.mass(), rb.centerOfMass_);
    st.offset = mp.frame;

    auto compound = std::make_unique<btCompoundShape>();
    const btTransform toBody = toBt(st.offset).inverse();
    for (Collider* c : st.members) compound->addChildShape(toBody * toBt(c->state_->relative), c->state_->shape.get());
    body.setCollisionShape(compound.get());
    st.compound = std::move(compound);
    if (!st.members.empty()) setMaterial(body, *st.members.front());

    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb.isKinematic()) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0, btVector3(0, 0, 0));
        body.forceActivationState(ACTIVE_TAG);
    } else {
        body.setCollisionFlags(flags);
        body.setMassProps(std::max(rb.mass(), 1e-4f), mp.inertia);
        st.inertia = mp.inertia;
        st.evenInertia = false;
        body.forceActivationState(ACTIVE_TAG);
    }
    const int c = rb.constraints();
    body.setLinearFactor(btVector3(c & kFreezePositionX ? 0 : 1, c & kFreezePositionY ? 0 : 1, c & kFreezePositionZ ? 0 : 1));
    body.setAngularFactor(btVector3(c & kFreezeRotationX ? 0 : 1, c & kFreezeRotationY ? 0 : 1, c & kFreezeRotationZ ? 0 : 1));
    // Bullet's gyroscopic term ignores the angular factor; a body with a frozen axis does without.
    // Without world gravity, adding the body to the world leaves its own gravity alone.
    body.setFlags(((c & kFreezeRotation) ? 0 : BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY) |
                  (rb.useGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY));
    body.setDamping(0, 0);  // drag is applied by the physics world itself
    st.thinnest = 0;
    if (!st.members.empty()) {
        btVector3 lo, hi;
        st.compound->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        st.thinnest = std::min({half.x(), half.y(), half.z()});
        st.reach = half.length();
    }

    const physics::Pose pose = physics::objectPose(rb.transform());
    body.setWorldTransform(toBt(pose) * toBt(st.offset));
    body.setInterpolationWorldTransform(body.getWorldTransform());
    st.lastObjectPose = st.previousObjectPose = pose;
    st.lastLayer = layerOf(rb.gameObject());
    st.dirty = false;
    st.placed = true;

    body.setGravity(rb.useGravity() && !rb.isKinematic() ? toBt(gravity_) : btVector3(0, 0, 0));
    bullet_->add(body);
    if (!rb.isKinematic()) body.activate(true);
    body.updateInertiaTensor();
    for (Collider* f : st.followers) {
        f->state_->relative = physics::relativePose(*f, rb);
        f->state_->object->setWorldTransform(body.getWorldTransform() * toBody * toBt(f->state_->relative));
    }
}

// ---- wheels ----------------------------------------------------------------------------------

void PhysicsWorld::addWheel(WheelCollider& w) {
    if (std::find(wheels_.begin(), wheels_.end(), &w) == wheels_.end()) wheels_.push_back(&w);
}

void PhysicsWorld::removeWheel(WheelCollider& w) { eraseValue(wheels_, &w); }

// ---- the step --------------------------------------------------------------------------------

namespace {

void placeFollowers(RigidbodyState& st) {
    const btTransform base = st.body->getWorldTransform() * toBt(st.offset).inverse();
    for (Collider* f : st.followers) {
        btCollisionObject& o = *f->state()->object;
        o.setWorldTransform(base * toBt(f->state()->relative));
        o.setInterpolationWorldTransform(o.getWorldTransform());
    }
}

} // namespace

void PhysicsWorld::syncBeforeStep() {
    // Colliders: attachment, scale, pose and layer as the game left them.
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider& c = *colliders_[i];
        ColliderState& st = *c.state_;
        if (!st.shape || !sameAncestry(c, st.ancestry) || c.transform().lossyScale() != st.builtScale) {
            if (st.shape) unplaceCollider(c);
            placeCollider(c);
            continue;
        }
        Rigidbody* rb = st.body;
        const int layer = layerOf(c.gameObject());
        if (rb) {
            const physics::Pose rel = physics::relativePose(c, *rb);
            if (rel != st.relative) {
                st.relative = rel;
                if (st.member) rb->state_->dirty = true;
            }
        } else {
            const physics::Pose pose = physics::objectPose(c.transform());
            if (pose != st.lastObjectPose) {
                bullet_->wakeAround(*st.object);
                st.object->setWorldTransform(toBt(physics::standalonePose(c)));
                st.object->setInterpolationWorldTransform(st.object->getWorldTransform());
                bullet_->world.updateSingleAabb(st.object.get());
                bullet_->wakeAround(*st.object);
                st.lastObjectPose = pose;
            }
        }
        if (st.object && layer != st.lastLayer) {
            st.lastLayer = layer;
            bullet_->readd(*st.object);
        }
    }
    // Bodies: rebuilt compounds, teleports, kinematic moves.
    for (Rigidbody* rb : bodies_) {
        RigidbodyState& st = *rb->state_;
        btRigidBody& body = *st.body;
        if (st.dirty) {
            const btVector3 v = body.getLinearVelocity(), w = body.getAngularVelocity();
            rebuildBody(*rb);
            body.setLinearVelocity(v);
            body.setAngularVelocity(w);
        }
        const physics::Pose pose = physics::objectPose(rb->transform());
        const btTransform offset = toBt(st.offset);
        const bool teleported = pose != st.lastObjectPose;
        const bool moving = st.targetPosition || st.targetRotation || st.placed;
        st.placed = false;
        // Whatever rests on a body that moves must notice it going.
        if (teleported || moving) bullet_->wakeAround(body);
        if (teleported) {
            body.setWorldTransform(toBt(pose) * offset);
            body.setInterpolationWorldTransform(body.getWorldTransform());
            st.lastObjectPose = st.previousObjectPose = pose;
        }
        if (st.targetPosition || st.targetRotation) {
            const physics::Pose target{st.targetPosition.value_or(pose.position), st.targetRotation.value_or(pose.rotation)};
            body.setWorldTransform(toBt(target) * offset);
            // A kinematic body keeps its previous interpolation pose, so Bullet gives it the
            // velocity of the move; a dynamic one is simply put there, and drawn from there.
            if (!rb->isKinematic()) {
                body.setInterpolationWorldTransform(body.getWorldTransform());
                st.lastObjectPose = target;
            }
        }
        if (!rb->isKinematic()) {
            if (teleported || moving) body.activate(true);
        } else if (teleported || moving) {
            // A kinematic body is awake in the steps it moves, so Bullet gives it its velocity
            // and it wakes what it touches; still, it sleeps, so what rests on it can sleep too.
            body.forceActivationState(ACTIVE_TAG);
        } else if (body.getActivationState() != ISLAND_SLEEPING) {
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.forceActivationState(ISLAND_SLEEPING);
        }
        if (const int layer = layerOf(rb->gameObject()); layer != st.lastLayer) {
            st.lastLayer = layer;
            bullet_->readd(body);
        }
        body.updateInertiaTensor();
        placeFollowers(st);
    }
    bullet_->world.updateAabbs();
}

namespace {

// Finds the first thing a body's swept sphere meets, among what the body collides with.
class FastBodySweep : public btCollisionWorld::ClosestConvexResultCallback {
public:
    FastBodySweep(const btVector3& from, const btVector3& to, const btCollisionObject& self,
                  const std::array<uint32_t, kLayerCount>& matrix)
        : ClosestConvexResultCallback(from, to), self_(self), matrix_(matrix), motion_(to - from) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != &self_ && o->hasContactResponse() &&
               physics::shouldPair(physics::describeObject(&self_), physics::describeObject(o), matrix_);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // Surfaces it moves away from, or along, do not stop it.
        if (r.m_hitNormalLocal.dot(motion_) >= 0) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }

private:
    const btCollisionObject& self_;
    const std::array<uint32_t, kLayerCount>& matrix_;
    btVector3 motion_;
};

} // namespace

void PhysicsWorld::sweepFastBodies() {
    // Bullet sweeps only convex bodies and these are compounds: a body that moved more than
    // half its thinnest size in the step is swept as a sphere inside it, and stopped where
    // the sphere first met something, so it cannot pass through a thin ramp between steps.
    for (Rigidbody* rb : bodies_) {
        RigidbodyState& st = *rb->state_;
        if (rb->isKinematic() || st.thinnest <= 0) continue;
        btRigidBody& body = *st.body;
        const btVector3 from = st.startOfStep.getOrigin(), to = body.getWorldTransform().getOrigin();
        if ((to - from).length() <= 0.5f * st.thinnest) continue;
        btSphereShape sphere(0.8f * st.thinnest);
        FastBodySweep sweep(from, to, body, layerMatrix_);
        btTransform a = body.getWorldTransform(), b = a;
        a.setOrigin(from);
        bullet_->world.convexSweepTest(&sphere, a, b, sweep);
        if (!sweep.hasHit()) continue;
        btTransform stopped = body.getWorldTransform();
        stopped.setOrigin(from.lerp(to, sweep.m_closestHitFraction));
        body.setWorldTransform(stopped);
        body.setInterpolationWorldTransform(stopped);
    }
}

void PhysicsWorld::writeBackAfterStep() {
    for (Rigidbody* rb : bodies_) {
        RigidbodyState& st = *rb->state_;
        const bool moved = !rb->isKinematic() || st.targetPosition || st.targetRotation;
        st.previousObjectPose = st.lastObjectPose;
        if (moved) {
            const physics::Pose pose = bullet::toPose(st.body->getWorldTransform() * toBt(st.offset).inverse());
            rb->transform().setPositionAndRotation(pose.position, pose.rotation);
            st.lastObjectPose = physics::objectPose(rb->transform());
        }
        st.targetPosition.reset();
        st.targetRotation.reset();
        placeFollowers(st);
    }
    // Fresh bounds for the ray tests made between steps.
    bullet_->world.updateAabbs();
}

float PhysicsWorld::stepFraction() const {
    const Time& t = world_.time();
    if (t.fixedDeltaTime <= 0) return 1;
    return std::clamp(static_cast<float>((t.time - t.fixedTime) / t.fixedDeltaTime), 0.0f, 1.0f);
}

void PhysicsWorld::keepFrozenAxesApart(Rigidbody& rb) {
    // Bullet masks a body's turning by its angular factor after applying the inverse inertia.
    // Turned far off the world's axes, a body's inertia couples a frozen axis with the free ones
    // (a bike whose pitch a flip left frozen, riding on across the world's X axis), and a
    // contact's effective mass can then vanish or turn negative: the contact throws the body off
    // at thousands of metres a second. While the coupling could do that, the body turns with one
    // inertia about every axis (the mean of its own), which couples none.
    RigidbodyState& st = *rb.state_;
    btRigidBody& body = *st.body;
    const int frozen = rb.constraints() & kFreezeRotation;
    if (rb.isKinematic() || (!frozen && !st.evenInertia)) return;
    const float mass = std::max(rb.mass(), 1e-4f);
    if (st.evenInertia) {
        body.setMassProps(mass, st.inertia);
        body.updateInertiaTensor();
        st.evenInertia = false;
    }
    if (!frozen || frozen == kFreezeRotation) return;
    // The contact's effective inverse mass is 1/m + τ·S τ for its lever τ (at most `reach` long),
    // with S the symmetric part of the masked inverse inertia.
    const btVector3 f = body.getAngularFactor();
    const btMatrix3x3 mask = btMatrix3x3::getIdentity().scaled(f);
    const btMatrix3x3& inv = body.getInvInertiaTensorWorld();
    const btMatrix3x3 masked = mask * inv;
    btMatrix3x3 sym;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) sym[i][j] = 0.5f * (masked[i][j] + masked[j][i]);
    btMatrix3x3 axes = btMatrix3x3::getIdentity();
    sym.diagonalize(axes, 1e-9f, 16);
    const float lowest = std::min({sym[0][0], sym[1][1], sym[2][2]});
    if (lowest * st.reach * st.reach > -0.5f * body.getInvMass()) return;
    const btVector3 i = st.inertia;
    body.setMassProps(mass, btVector3(1, 1, 1) * ((i.x() + i.y() + i.z()) / 3));
    body.updateInertiaTensor();
    st.evenInertia = true;
}

void PhysicsWorld::fixedStep(float dt) {
    syncBeforeStep();
    WheelCollider::applyWheels(wheels_, dt);
    for (Rigidbody* rb : bodies_) {
        rb->applyPending(dt);
        rb->state_->startOfStep = rb->state_->body->getWorldTransform();
        keepFrozenAxesApart(*rb);
    }
    bullet_->world.stepSimulation(dt, 0, dt);
    sweepFastBodies();
    writeBackAfterStep();
    for (WheelCollider* w : wheels_) w->afterStep(dt);
    contacts_->afterStep(bullet_->dispatcher);
}

} // namespace rr
