#pragma once
// The hazards that fail a level when the player's bike meets them. Each calls the level
// controller's gameOver; the controller acts on the first and ignores the rest.
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;
class GameControllerScript;

// Water: a "Player" collider entering the trigger fails the level at once.
class waterDestroy : public Behaviour {
public:
    static void describe(TypeInfo<waterDestroy>& t);

    Ref<GameControllerScript> s;

    void onTriggerEnter(Collider& other) override;
};

// A fall-off zone: a "Player" collider entering shows the "wasted" text and fails the level
// `callGameOverDelay` seconds later. Without a `wastedText` it does nothing.
class gameOverCollider : public Behaviour {
public:
    static void describe(TypeInfo<gameOverCollider>& t);

    Ref<GameObject> wastedText;
    float callGameOverDelay = 2;

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void callGameOver();

private:
    Ref<GameControllerScript> gameManager;
};

// A fence: hitting it in the expert mode fails the level. It finds the level controller 5 s
// after it starts and ignores hits until then.
class fenceScript : public Behaviour {
public:
    static void describe(TypeInfo<fenceScript>& t);

    void start() override;
    void onCollisionEnter(const Collision& collision) override;
    void gettingPlayer();

private:
    Ref<GameControllerScript> gameManager;
    Ref<GameObject> gameController;
};

// A transporter's deck: the bike carried on it must not let the "transporterCube" markers into
// this trigger. It finds the level controller and the player 2 s after it starts (the bike is
// spawned during the controller's start-up) and ignores entries until then.
class carOnTransporter : public Behaviour {
public:
    static void describe(TypeInfo<carOnTransporter>& t);

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void afterPlayerInstantiate();

private:
    Ref<GameObject> player;
    Ref<GameControllerScript> gameManager;
    Ref<GameObject> gameController;
};

} // namespace rr
