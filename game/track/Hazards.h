#pragma once
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;
class carReset;

// Hazards along the course that put the bike back through the scene's carReset. None of them
// counts as a crash. One hit before the carReset is found does nothing.

// Ground off the course: a collision with the bike, or the bike entering its trigger. Looks
// for the scene's carReset at start and every 3 s until there is one.
class IsGrounded : public Behaviour {
public:
    static void describe(TypeInfo<IsGrounded>& t);

    Ref<rr::carReset> GameManager;

    void start() override;
    void onCollisionEnter(const Collision& collision) override;
    void onTriggerEnter(Collider& other) override;
    void findCarReset();
};

// An obstacle the bike collides with. Looks for the object tagged "carReset" at start and
// every 3 s until there is one.
class ObstacleCollision : public Behaviour {
public:
    static void describe(TypeInfo<ObstacleCollision>& t);

    Ref<GameObject> carReset;

    void start() override;
    void onCollisionEnter(const Collision& collision) override;
    void findCarReset();
};

// A trigger volume the bike enters. Takes the object tagged "carReset" once, at start.
class carResetScript : public Behaviour {
public:
    static void describe(TypeInfo<carResetScript>& t);

    Ref<GameObject> carReset;

    void start() override;
    void onTriggerEnter(Collider& other) override;
};

} // namespace rr
