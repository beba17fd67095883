#pragma once
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;
class Rigidbody;
class flyingTruck;
class truckCollision;

// On a child of the flying bike, looking forward: while the bike flies, an obstacle tagged
// "detectionObject" within `reach` ahead halts the flight, and one tagged "enemy" crashes it.
class truckRayCast : public Behaviour {
public:
    static void describe(TypeInfo<truckRayCast>& t);

    Ref<Rigidbody> truckRB;  // the bike's body, up the tree from this object
    Ref<flyingTruck> ft;
    Ref<truckCollision> TC;
    float reach = 3;  // metres

    void start() override;
    void update() override;
};

} // namespace rr
