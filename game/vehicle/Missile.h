#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;
class Enemy;

// On the missile template: flies straight ahead at `speed`; when it reaches one of its
// targets within a frame's travel it shows the damage number and the hit effect there and is
// gone. It ends anyway after `lifespan` seconds. With `targetsInScene` its targets are every
// Enemy of the scene when it is made (a template cannot name the scene's objects).
class Missile : public Behaviour {
public:
    static void describe(TypeInfo<Missile>& t);

    std::vector<Ref<Enemy>> enemies;
    float speed = 40;
    float damage = 50;
    float lifespan = 5;
    float startTime = 0;
    Ref<GameObject> hitReport;    // template with a Hit
    Ref<GameObject> particleHit;  // template
    bool targetsInScene = false;

    void awake() override;
    void update() override;
};

// Every Enemy of the scene, for a shot made from a template.
std::vector<Ref<Enemy>> enemiesInScene(World& world);
// A copy of the damage-number template at `position`, shown and set to `damage`.
void reportHit(World& world, const Ref<GameObject>& hitReport, const Vec3& position, float damage);

} // namespace rr
