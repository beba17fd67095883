#pragma once
// The Bullet objects of one PhysicsWorld and the rules for which pairs of objects meet.
// Every collision object carries a tag in its user pointer: a standalone collider (static,
// trigger or character controller) points at its Collider, a rigidbody's compound at its
// Rigidbody.
#include <array>
#include <cstdint>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsTypes.h"

namespace rr {
class Collider;
class Rigidbody;
} // namespace rr

namespace rr::physics {

enum ObjectTag : int { kTagCollider = 1, kTagBody = 2 };

void tagObject(btCollisionObject& o, Collider& c);
void tagObject(btCollisionObject& o, Rigidbody& rb);
Collider* standaloneCollider(const btCollisionObject* o);
Rigidbody* compoundBody(const btCollisionObject* o);

// The collider a contact or query result on `o` belongs to. For a compound, `shapePart` and
// `index` identify the child: a convex child reports part -1 and its child index; a triangle
// of a concave child reports its mesh part, and then the body's first concave member is meant.
Collider* colliderOf(const btCollisionObject* o, int shapePart, int index);

// What the pairing rules need to know about one collision object.
struct ObjectInfo {
    const Rigidbody* body = nullptr;  // the rigidbody it belongs to or follows
    bool trigger = false;
    bool dynamic = false;     // a non-kinematic rigidbody's compound
    bool moving = false;      // has a rigidbody (any kind) or is a character controller
    int layer = 0;
};
ObjectInfo describeObject(const btCollisionObject* o);

// Triggers need something moving on one side; collisions need a dynamic body; the layer
// matrix must allow the pair; a body never meets its own colliders.
bool shouldPair(const ObjectInfo& a, const ObjectInfo& b, const std::array<uint32_t, kLayerCount>& matrix);

struct PairFilter : btOverlapFilterCallback {
    const std::array<uint32_t, kLayerCount>* matrix = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct BulletWorld {
    explicit BulletWorld(const std::array<uint32_t, kLayerCount>& layerMatrix);

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;

    void add(btCollisionObject& o);
    void remove(btCollisionObject& o);
    // Removes and adds again, so the pairing rules are asked afresh (a layer or role changed).
    void readd(btCollisionObject& o);
    // Wakes every dynamic body whose bounds touch o's (it moved or goes away).
    void wakeAround(const btCollisionObject& o);
};

// Sets whether `o` answers contacts; triggers do not.
void setContactResponse(btCollisionObject& o, bool respond);

} // namespace rr::physics
