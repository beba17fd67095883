#pragma once
// Follows which pairs of colliders touch from step to step and delivers the trigger and
// collision events. Pairs are kept in a map ordered by the colliders' registration serials,
// so events come in the same order on every run.
#include <compare>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"

class btCollisionDispatcher;

namespace rr::physics {

class ContactTracker {
public:
    // One side of a pair, as it was when the pair was seen last.
    struct Side {
        Ref<Collider> collider;
        Ref<GameObject> object;      // the collider's object
        Ref<GameObject> bodyObject;  // its rigidbody's object, when that is another one
        Ref<Rigidbody> body;
        Vec3 velocity{0, 0, 0};
    };
    struct Pair {
        Side a, b;
        bool trigger = false;
        std::vector<ContactPoint> contactsOnA;
        Vec3 impulseOnA{0, 0, 0};
    };

    // Reads the contacts of the step just run, then delivers Exit, Enter and Stay.
    void afterStep(btCollisionDispatcher& dispatcher);
    // `c` leaves the physics world: takes its pairs out now, so no later step ends them again.
    // Call before the collider's state is torn down, then deliverExits once it is.
    std::vector<Pair> takePairsOf(const Collider& c);
    void deliverExits(const std::vector<Pair>& pairs);

private:
    struct Key {
        uint64_t a = 0, b = 0;
        bool trigger = false;
        auto operator<=>(const Key&) const = default;
    };
    enum class Phase { Enter, Stay, Exit };
    std::map<Key, Pair> collect(btCollisionDispatcher& dispatcher) const;
    void deliver(Phase phase, const Pair& pair);

    std::map<Key, Pair> live_;
};

} // namespace rr::physics
