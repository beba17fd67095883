// Ray tests against the physics world and the pointer hover that rides on them.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/PhysicsPoses.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyState.h"

namespace rr {

using bullet::toBt;
using bullet::toVec;

namespace {

// A hit must pass each test set here. The defaults let every layer through and drop only triggers.
struct RayFilter {
    uint32_t layerMask = kAllLayers;
    bool triggers = false;
    const Rigidbody* ignore = nullptr;  // its own colliders
    int matrixLayer = -1;               // when set, the layer matrix decides too
};

// Collects the nearest hit, or with `all` the nearest hit of every collider.
class RayCollector : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(const PhysicsWorld& physics, const RayFilter& filter, bool all, const btVector3& from,
                 const btVector3& to, float length)
        : physics_(physics), filter_(filter), all_(all), from_(from), to_(to), length_(length) {}

    // Bullet takes the returned fraction as the new end of the ray. Returning the current one for
    // a refused collider leaves the ray its length, so what lies behind that collider can still be
    // hit.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* o = r.m_collisionObject;
        const auto* info = r.m_localShapeInfo;
        // A rigidbody's shape is a compound of its members' shapes, so the object alone does not
        // tell which collider was hit. The part and triangle index go along, -1 when Bullet gives
        // none.
        Collider* c = physics::colliderOf(o, info ? info->m_shapePart : -1, info ? info->m_triangleIndex : -1);
        if (!c || !accepts(*c)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.length2() > 0) n.normalize();
        RaycastHit hit{toVec(from_.lerp(to_, r.m_hitFraction)), toVec(n), r.m_hitFraction * length_, c};
        if (!all_) {
            m_collisionObject = o;
            // Shortening the ray to this hit makes Bullet pass over what is farther, so a later
            // hit is nearer and may replace the stored one.
            m_closestHitFraction = r.m_hitFraction;
            hits.assign(1, hit);
            return r.m_hitFraction;
        }
        // A collider can report several hits, such as one for each triangle of a mesh. It keeps
        // one entry, the nearest.
        auto same = std::find_if(hits.begin(), hits.end(), [&](const RaycastHit& h) { return h.collider == c; });
        if (same == hits.end()) hits.push_back(hit);
        else if (hit.distance < same->distance) *same = hit;
        return m_closestHitFraction;
    }

    std::vector<RaycastHit> hits;

private:
    bool accepts(const Collider& c) const {
        // Wrapping to 0 ... 31 keeps the shift below in range: layer 33 counts as 1.
        const int layer = c.gameObject().layer() & (kLayerCount - 1);
        if (!((filter_.layerMask >> layer) & 1u)) return false;
        if (c.isTrigger() && !filter_.triggers) return false;
        // The state's body is set for followers as well as compound members, so both kinds are
        // passed over.
        if (filter_.ignore && c.state() && c.state()->body == filter_.ignore) return false;
        if (filter_.matrixLayer >= 0 && !physics_.layersCollide(filter_.matrixLayer, layer)) return false;
        return true;
    }

    const PhysicsWorld& physics_;
    RayFilter filter_;
    bool all_;
    btVector3 from_, to_;
    float length_;
};

std::vector<RaycastHit> castRay(const PhysicsWorld& physics, const Vec3& origin, const Vec3& direction,
                                float maxDistance, const RayFilter& filter, bool all) {
    const float len = glm::length(direction);
    // The negated comparisons also catch NaN. An infinite maxDistance gets through and is cut to
    // the limit below.
    if (!(len > 0) || !std::isfinite(len) || !(maxDistance > 0)) return {};
    const float distance = std::min(maxDistance, kMaxRayDistance);
    // Dividing by the length makes the distance metres whatever the direction's scale: direction
    // (0, 0, 2) with distance 10 ends 10 m along z.
    const btVector3 from = toBt(origin), to = toBt(origin + direction / len * distance);
    RayCollector collector(physics, filter, all, from, to, distance);
    physics.bullet().world.rayTest(from, to, collector);
    // Ties go by serial, so equal distances come out in an order that does not depend on how
    // Bullet visits objects.
    std::sort(collector.hits.begin(), collector.hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider->serial() < b.collider->serial();
    });
    // A member of a local is not moved implicitly on return; without the move the vector would be
    // copied.
    return std::move(collector.hits);
}

template <class Fn>
void tellObject(GameObject& o, Fn&& fn) {
    if (!o.activeInHierarchy()) return;
    for (Component* c : o.getComponents<Component>()) {
        // A handler may switch the object off, and the components after it are then not told.
        if (!o.activeInHierarchy()) return;
        fn(*c);
    }
}

} // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                uint32_t layerMask, QueryTriggers triggers) const {
    auto hits = castRay(*this, origin, direction, maxDistance, {layerMask, triggers == QueryTriggers::Collide}, false);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggers triggers) const {
    return castRay(*this, origin, direction, maxDistance, {layerMask, triggers == QueryTriggers::Collide}, true);
}

std::optional<RaycastHit> PhysicsWorld::probe(const Vec3& origin, const Vec3& direction, float maxDistance, int layer,
                                              const Rigidbody* ignore) const {
    // The masked layer is never negative, so the layer matrix always has its say here, on top of
    // the default mask.
    RayFilter filter{kDefaultRaycastLayers, false, ignore, layer & (kLayerCount - 1)};
    auto hits = castRay(*this, origin, direction, maxDistance, filter, false);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

void PhysicsWorld::updatePointer(const Vec3& origin, const Vec3& direction) {
    auto hit = raycast(origin, direction, kMaxRayDistance, kDefaultRaycastLayers, QueryTriggers::Collide);
    Collider* now = hit ? hit->collider : nullptr;
    Collider* was = hovered_.get();
    if (now == was) return;
    // Stored before any handler runs, so a handler that asks or clears the hover works on the new
    // state.
    hovered_ = Ref<Collider>(now);
    if (was) tellObject(was->gameObject(), [](Component& c) { c.onMouseExit(); });
    // The exit handlers may have changed the hover; enter is sent only if this collider still
    // holds it.
    if (now && hovered_ == now) tellObject(now->gameObject(), [](Component& c) { c.onMouseEnter(); });
}

void PhysicsWorld::clearPointer() {
    Collider* was = hovered_.get();
    // Cleared first, so a handler that calls this again finds nothing and sends no second exit.
    hovered_.reset();
    if (was) tellObject(was->gameObject(), [](Component& c) { c.onMouseExit(); });
}

// Tests this collider's shape alone, outside the world's query: layers, triggers and things in
// front play no part.
std::optional<RaycastHit> Collider::raycast(const Ray& ray, float maxDistance) const {
    const float len = glm::length(ray.direction);
    if (!state_ || !state_->shape || !(len > 0) || !std::isfinite(len) || !(maxDistance > 0)) return std::nullopt;
    const float distance = std::min(maxDistance, kMaxRayDistance);
    const btVector3 from = toBt(ray.origin), to = toBt(ray.origin + ray.direction / len * distance);
    // Static colliders, triggers and character controllers have an object of their own. A compound
    // member has none and borrows its rigidbody's.
    const btCollisionObject* owner = state_->object ? state_->object.get() : nullptr;
    if (!owner && state_->body && state_->body->state()) owner = state_->body->state()->body.get();
    if (!owner) return std::nullopt;
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
    // The shape and its pose are passed separately, so a member is tested by itself and not with
    // its whole compound. The owner is what the callback records, and hasHit looks for it.
    btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(owner), state_->shape.get(),
                                    physics::shapeTransform(*this), cb);
    if (!cb.hasHit()) return std::nullopt;
    btVector3 n = cb.m_hitNormalWorld;
    if (n.length2() > 0) n.normalize();
    return RaycastHit{toVec(cb.m_hitPointWorld), toVec(n), cb.m_closestHitFraction * distance,
                      const_cast<Collider*>(this)};
}

} // namespace rr
