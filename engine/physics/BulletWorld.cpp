/*
 * Ties Bullet's collision objects back to the engine's components and settles which of them may
 * meet. describeObject reads an object's tag into an ObjectInfo, shouldPair judges two of those,
 * and PairFilter hands the answer to Bullet's pair cache. An object has to be tagged before it is
 * added, since adding it already asks for its pairs. Pairs once accepted stay cached, so a changed
 * layer or role needs readd.
 */
#include "engine/physics/BulletWorld.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyState.h"

namespace rr::physics {

void tagObject(btCollisionObject& o, Collider& c) {
    o.setUserPointer(&c);
    o.setUserIndex(kTagCollider);
}

void tagObject(btCollisionObject& o, Rigidbody& rb) {
    o.setUserPointer(&rb);
    o.setUserIndex(kTagBody);
}

Collider* standaloneCollider(const btCollisionObject* o) {
    // The index says which type the untyped pointer holds, so it is checked before the cast.
    return o && o->getUserIndex() == kTagCollider ? static_cast<Collider*>(o->getUserPointer()) : nullptr;
}

Rigidbody* compoundBody(const btCollisionObject* o) {
    return o && o->getUserIndex() == kTagBody ? static_cast<Rigidbody*>(o->getUserPointer()) : nullptr;
}

Collider* colliderOf(const btCollisionObject* o, int shapePart, int index) {
    if (Collider* c = standaloneCollider(o)) return c;
    Rigidbody* rb = compoundBody(o);
    if (!rb || !rb->state()) return nullptr;
    const auto& members = rb->state()->members;
    if (members.size() == 1) return members.front();
    // Child index 2 gives members[2], which needs the members in the order of the compound's
    // children.
    if (shapePart < 0) return index >= 0 && index < static_cast<int>(members.size()) ? members[index] : nullptr;
    for (Collider* c : members)
        if (c->state()->concave) return c;
    return nullptr;
}

ObjectInfo describeObject(const btCollisionObject* o) {
    ObjectInfo info;
    if (Collider* c = standaloneCollider(o)) {
        info.body = c->state()->body;
        info.trigger = c->isTrigger();
        info.moving = info.body != nullptr || c->isCharacterController();
        info.layer = c->gameObject().layer() & (kLayerCount - 1);
    } else if (Rigidbody* rb = compoundBody(o)) {
        info.body = rb;
        info.dynamic = !rb->isKinematic();
        info.moving = true;
        info.layer = rb->gameObject().layer() & (kLayerCount - 1);
    }
    return info;
}

bool shouldPair(const ObjectInfo& a, const ObjectInfo& b, const std::array<uint32_t, kLayerCount>& matrix) {
    // Two objects without a body both hold null, which must not count as the same body.
    if (a.body && a.body == b.body) return false;
    // Only a's row is read: layers 3 and 5 meet if bit 5 of matrix[3] is set, so the matrix has to
    // be symmetric.
    if (!((matrix[a.layer] >> b.layer) & 1u)) return false;
    // A kinematic body counts as moving and so meets a trigger, while two kinematic bodies fail
    // the dynamic test below.
    if (a.trigger || b.trigger) return a.moving || b.moving;
    return a.dynamic || b.dynamic;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    return shouldPair(describeObject(static_cast<const btCollisionObject*>(p0->m_clientObject)),
                      describeObject(static_cast<const btCollisionObject*>(p1->m_clientObject)), *matrix);
}

BulletWorld::BulletWorld(const std::array<uint32_t, kLayerCount>& layerMatrix) {
    // Kept by pointer, so the matrix must outlive this object.
    filter.matrix = &layerMatrix;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Static objects keep their bounds; the physics world updates them when they move.
    world.setForceUpdateAllAabbs(false);
}

void BulletWorld::add(btCollisionObject& o) {
    if (btRigidBody* rb = btRigidBody::upcast(&o)) world.addRigidBody(rb, -1, -1);
    else world.addCollisionObject(&o, -1, -1);
}

void BulletWorld::remove(btCollisionObject& o) {
    if (btRigidBody* rb = btRigidBody::upcast(&o)) world.removeRigidBody(rb);
    else world.removeCollisionObject(&o);
}

void BulletWorld::readd(btCollisionObject& o) {
    remove(o);
    add(o);
}

namespace {
struct WakeCallback : btBroadphaseAabbCallback {
    const btCollisionObject* self;
    explicit WakeCallback(const btCollisionObject* s) : self(s) {}
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (o != self && !o->isStaticOrKinematicObject() && btRigidBody::upcast(o)) o->activate(true);
        return true;
    }
};
} // namespace

void BulletWorld::wakeAround(const btCollisionObject& o) {
    if (!o.getCollisionShape()) return;
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    // With a top at 1.0, a body whose bounds start at 1.04 is still woken.
    const btVector3 slack(0.05f, 0.05f, 0.05f);
    WakeCallback cb(&o);
    broadphase.aabbTest(lo - slack, hi + slack, cb);
}

// Changes this one flag and keeps the others; without response Bullet still finds contacts but
// does not push the objects apart.
void setContactResponse(btCollisionObject& o, bool respond) {
    int flags = o.getCollisionFlags();
    o.setCollisionFlags(respond ? flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE
                                : flags | btCollisionObject::CF_NO_CONTACT_RESPONSE);
}

} // namespace rr::physics
