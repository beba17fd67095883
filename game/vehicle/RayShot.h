#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rr {

template <class T>
class TypeInfo;
class Enemy;
class LineRenderer;

// A beam, on a template with a LineRenderer: made at the gun's muzzle, it reaches to `endPos`
// or to the nearest of its targets on the way (or, missing them all, to a target under the
// mouse pointer), leaves the damage number there, and goes after `lifespan` seconds. With
// `range` above 0 the beam's end starts `range` metres straight ahead of the muzzle; with
// `targetsInScene` its targets are every Enemy of the scene.
class RayShot : public Behaviour {
public:
    static void describe(TypeInfo<RayShot>& t);

    Ref<LineRenderer> line;
    Ref<Transform> rayEnd;
    Ref<GameObject> hitReport;  // template with a Hit
    std::vector<Ref<Enemy>> enemies;
    float damage = 10;
    float lifespan = 0.3f;
    float startTime = 0;
    Vec3 endPos{0, 0, 0};
    float range = 0;
    bool targetsInScene = false;

    void awake() override;
    void update() override;
};

} // namespace rr
