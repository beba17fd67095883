#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;
class Collider;

// A bike's gun, on its child tagged "Gun": makes the bullets and missiles, copies of templates
// at the two muzzle points, turned as the muzzles are.
class Gun : public Behaviour {
public:
    static void describe(TypeInfo<Gun>& t);

    Ref<Transform> instPos;
    Ref<Transform> missileInstPos;
    float fireRate = 1;
    Ref<GameObject> bullet;   // template
    Ref<GameObject> missile;  // template

    void Shoot(const std::vector<Collider*>& playerCollider);
    void shootMissile();
};

} // namespace rr
