#pragma once
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;
class GameControllerScript;

// Small trigger volumes that change how the player's bike body moves.

// Before a vertical stunt: releases every lock of the bike's body (the X lock a flip leaves).
class VerticalStunt : public Behaviour {
public:
    static void describe(TypeInfo<VerticalStunt>& t);

    Ref<GameObject> PlayerCar;

    void start() override;
    void onTriggerEnter(Collider& other) override;
};

// Freezes the bike where it is: its body turns kinematic and nothing here lets it go.
class StopBike : public Behaviour {
public:
    static void describe(TypeInfo<StopBike>& t);

    Ref<GameControllerScript> gameControllerScript;

    void start() override;
    void onTriggerEnter(Collider& other) override;
};

// Holds the bike to a fixed speed while it is inside: its speed value becomes RequiredSpeed and
// its body moves at half that along world +Z, every physics step.
class ReduceSpeed : public Behaviour {
public:
    static void describe(TypeInfo<ReduceSpeed>& t);

    float RequiredSpeed = 0;

    void onTriggerStay(Collider& other) override;
};

} // namespace rr
