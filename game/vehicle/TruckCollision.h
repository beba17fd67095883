#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rr {

template <class T>
class TypeInfo;
class GameControllerScript;
class flyingTruck;
class truckRayCast;

// On the flying bike: the crash into an "enemy" (truckRayCast sees it ahead). The bike blows
// up, falls with gravity, a crash camera is thrown back from it, and the level ends in game
// over `gameOverDelay` seconds later. Only the first crash counts.
class truckCollision : public Behaviour {
public:
    static void describe(TypeInfo<truckCollision>& t);

    Ref<GameControllerScript> gameManager;
    Ref<flyingTruck> _flyingTruck;
    Ref<truckRayCast> _truckRayCast;
    Ref<Transform> player;
    Ref<GameObject> extraCamera;     // template
    Ref<GameObject> particleEffect;  // template
    float gameOverDelay = 3;
    bool callHeliExplosionOnce = true;
    Vec3 pos{0, 0, 0};

    void start() override;

    void activateCollision();
    void callGameOver();
    void stopFlying();
};

} // namespace rr
