/*
 * Turns Bullet's contact manifolds into enter, stay and exit events. After a step, collect groups
 * the contact points by collider pair, and afterStep compares that map with live_, the pairs of
 * the step before, to choose each pair's phase. deliver then calls the components on both sides.
 * Handlers may remove colliders while events are going out, so live_ is brought up to date before
 * the first call and pairs still touching are looked up again.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyState.h"

namespace rr::physics {
namespace {

// Resting contacts hover around zero separation; this much slack keeps them from flickering
// between touching and not.
constexpr float kTouchDistance = 0.005f;

ContactTracker::Side sideOf(Collider& c) {
    ContactTracker::Side s;
    s.collider = Ref<Collider>(&c);
    s.object = Ref<GameObject>(&c.gameObject());
    if (Rigidbody* rb = c.state()->body) {
        s.body = Ref<Rigidbody>(rb);
        // Left empty when the rigidbody sits on the collider's own object, or its components would
        // hear each event twice.
        if (&rb->gameObject() != &c.gameObject()) s.bodyObject = Ref<GameObject>(&rb->gameObject());
        s.velocity = rb->state()->velocityBeforeStep;
    }
    return s;
}

template <class Fn>
void callComponents(GameObject* o, Fn&& fn) {
    if (!o || !o->activeInHierarchy()) return;
    for (Component* comp : o->getComponents<Component>()) {
        // A handler may have deactivated the object or destroyed a component, so both are tested
        // before each call.
        if (!o->activeInHierarchy()) return;
        if (comp->alive()) fn(*comp);
    }
}

Collision collisionFor(const ContactTracker::Side& self, const ContactTracker::Side& other, bool selfIsA,
                       const ContactTracker::Pair& pair, bool exit) {
    Collision c;
    c.collider = other.collider.get();
    c.gameObject = other.object.get();
    c.rigidbody = other.body.get();
    c.relativeVelocity = other.velocity - self.velocity;
    // The pair still holds the contacts of its last touching step, so an exit leaves impulse and
    // contacts at their defaults.
    if (exit) return c;
    c.impulse = selfIsA ? pair.impulseOnA : -pair.impulseOnA;
    c.contacts = pair.contactsOnA;
    if (!selfIsA)
        for (ContactPoint& p : c.contacts) p.normal = -p.normal;
    return c;
}

} // namespace

std::map<ContactTracker::Key, ContactTracker::Pair> ContactTracker::collect(btCollisionDispatcher& dispatcher) const {
    std::map<Key, Pair> now;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            // Looked up per point, since one manifold of a compound body can hold points of
            // several colliders.
            Collider* ca = colliderOf(m->getBody0(), p.m_partId0, p.m_index0);
            Collider* cb = colliderOf(m->getBody1(), p.m_partId1, p.m_index1);
            if (!ca || !cb || ca == cb) continue;
            const bool trigger = ca->isTrigger() || cb->isTrigger();
            // Triggers need real overlap: a gap of 0.003 counts as touching for two solid
            // colliders but not for a trigger.
            if (trigger ? p.getDistance() >= 0 : p.getDistance() > kTouchDistance) continue;
            // Bullet's normal points from body 1 towards body 0.
            Vec3 normalOnA = bullet::toVec(p.m_normalWorldOnB);
            // The lower serial becomes A, so a pair has one key whichever body Bullet lists first;
            // the normal turns with the swap to keep pointing towards A.
            if (ca->serial() > cb->serial()) {
                std::swap(ca, cb);
                normalOnA = -normalOnA;
            }
            // The trigger flag is in the key, so a pair whose flag changes exits as one kind and
            // enters as the other.
            auto [it, fresh] = now.try_emplace(Key{ca->serial(), cb->serial(), trigger});
            Pair& pair = it->second;
            if (fresh) {
                pair.a = sideOf(*ca);
                pair.b = sideOf(*cb);
                pair.trigger = trigger;
            }
            if (trigger) continue;
            Vec3 point = (bullet::toVec(p.getPositionWorldOnA()) + bullet::toVec(p.getPositionWorldOnB())) * 0.5f;
            pair.contactsOnA.push_back({point, normalOnA, p.getDistance()});
            pair.impulseOnA += normalOnA * p.getAppliedImpulse();
        }
    }
    return now;
}

void ContactTracker::afterStep(btCollisionDispatcher& dispatcher) {
    std::map<Key, Pair> now = collect(dispatcher);
    std::vector<std::pair<Phase, Key>> events;
    // Exits go first, then enters and stays together in key order.
    for (const auto& [key, pair] : live_)
        if (!now.count(key)) events.emplace_back(Phase::Exit, key);
    for (const auto& [key, pair] : now) events.emplace_back(live_.count(key) ? Phase::Stay : Phase::Enter, key);

    std::map<Key, Pair> ended;
    // Ended pairs leave live_ here, so takePairsOf cannot hand them out for a second exit.
    for (const auto& [phase, key] : events)
        if (phase == Phase::Exit) ended.insert(live_.extract(key));
    live_ = std::move(now);

    for (const auto& [phase, key] : events) {
        if (phase == Phase::Exit) {
            deliver(phase, ended.at(key));
            continue;
        }
        // A handler earlier in this list may have removed one of the two colliders already.
        auto it = live_.find(key);
        if (it == live_.end()) continue;
        // A copy, because takePairsOf may erase the entry while handlers run.
        const Pair pair = it->second;
        deliver(phase, pair);
    }
}

std::vector<ContactTracker::Pair> ContactTracker::takePairsOf(const Collider& c) {
    std::vector<Pair> out;
    for (auto it = live_.begin(); it != live_.end();) {
        // The collider can be on either side of a key, so the whole map is scanned.
        if (it->first.a == c.serial() || it->first.b == c.serial()) {
            out.push_back(std::move(it->second));
            it = live_.erase(it);
        } else {
            ++it;
        }
    }
    return out;
}

void ContactTracker::deliverExits(const std::vector<Pair>& pairs) {
    for (const Pair& p : pairs) deliver(Phase::Exit, p);
}

void ContactTracker::deliver(Phase phase, const Pair& pair) {
    Collider* a = pair.a.collider.get();
    Collider* b = pair.b.collider.get();
    // With either collider gone, neither side is told.
    if (!a || !b) return;
    auto each = [&](const Side& side, auto&& fn) {
        callComponents(side.object.get(), fn);
        callComponents(side.bodyObject.get(), fn);
    };
    if (pair.trigger) {
        auto send = [phase](Collider& other) {
            return [phase, &other](Component& comp) {
                if (phase == Phase::Enter) comp.onTriggerEnter(other);
                else if (phase == Phase::Stay) comp.onTriggerStay(other);
                else comp.onTriggerExit(other);
            };
        };
        each(pair.a, send(*b));
        each(pair.b, send(*a));
        return;
    }
    const bool exit = phase == Phase::Exit;
    auto send = [phase](const Collision& collision) {
        return [phase, &collision](Component& comp) {
            if (phase == Phase::Enter) comp.onCollisionEnter(collision);
            else if (phase == Phase::Stay) comp.onCollisionStay(collision);
            else comp.onCollisionExit(collision);
        };
    };
    const Collision forA = collisionFor(pair.a, pair.b, true, pair, exit);
    each(pair.a, send(forA));
    // Built only after A's handlers have run, so it reads the references as they left them.
    const Collision forB = collisionFor(pair.b, pair.a, false, pair, exit);
    each(pair.b, send(forB));
}

} // namespace rr::physics
