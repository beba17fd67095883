/*
 * Moves a missile by testing each frame's path before travelling it. Awake fixes the start time
 * and, if asked, the target list; update then either strikes the nearest enemy on the path and
 * ends, or advances and checks its age. The two free functions gather targets and show damage
 * numbers, and RayShot uses them as well.
 */
#include "game/vehicle/Missile.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/TypeInfo.h"
#include "game/vehicle/Enemy.h"
#include "game/vehicle/Hit.h"

namespace rr {

namespace {
constexpr float kHitEffectSeconds = 3;  // how long a hit effect stays
} // namespace

std::vector<Ref<Enemy>> enemiesInScene(World& world) {
    std::vector<Ref<Enemy>> out;
    for (Enemy* e : world.findObjectsOfType<Enemy>()) out.emplace_back(e);
    return out;
}

void reportHit(World& world, const Ref<GameObject>& hitReport, const Vec3& position, float damage) {
    if (!hitReport) return;
    GameObject* copy = world.instantiate(*hitReport, position, kIdentity);
    if (!copy) return;
    // The template may be kept inactive, so the copy is switched on explicitly.
    copy->setActive(true);
    if (auto* hit = copy->getComponent<Hit>()) hit->text = plainDecimal(damage);
}

void Missile::describe(TypeInfo<Missile>& t) {
    t.field("enemies", &Missile::enemies)
        .field("speed", &Missile::speed)
        .field("damage", &Missile::damage)
        .field("lifespan", &Missile::lifespan)
        .field("hitReport", &Missile::hitReport)
        .field("particleHit", &Missile::particleHit)
        .field("targetsInScene", &Missile::targetsInScene);
}

void Missile::awake() {
    startTime = static_cast<float>(world().time().fixedTime);
    // Replaces the assigned list, and is a snapshot: enemies created later are not targets of this
    // missile.
    if (targetsInScene) enemies = enemiesInScene(world());
}

void Missile::update() {
    World& w = world();
    const float dt = w.time().deltaTime;
    const Vec3 here = transform().position();
    const Ray ray{here, transform().forward()};
    float best = 10000;
    Enemy* target = nullptr;
    for (const auto& ref : enemies) {
        Enemy* e = ref.get();
        const Collider* c = e ? e->gameObject().getComponent<Collider>() : nullptr;
        // The ray is only as long as this frame's step, for example 40 * 0.02 = 0.8, so a thin
        // collider cannot be jumped over between two frames.
        if (!c || !c->raycast(ray, speed * dt)) continue;
        // Nearness is measured to the enemy's origin, not to the point the ray struck.
        const float d = glm::length(here - e->transform().position());
        if (d < best) {
            best = d;
            target = e;
        }
    }
    if (target) {
        const Vec3 at = target->transform().position();
        reportHit(w, hitReport, at + Vec3(0, 1.6f, 0), damage);
        if (particleHit)
            if (GameObject* effect = w.instantiate(*particleHit, at + Vec3(0, 1.5f, 0), kIdentity)) {
                if (Camera* cam = Camera::main(w)) effect->transform().lookAt(cam->transform().position());
                // Moves along the effect's own forward axis, which lookAt has just turned to the
                // camera, so the effect stands in front of the enemy.
                effect->transform().translate(axis::forward * 2.0f);
                effect->setActive(true);
                w.destroy(*effect, kHitEffectSeconds);
            }
        target->wasHit();
        w.destroy(gameObject());
        return;
    }
    transform().translate(axis::forward * (speed * dt));
    if (static_cast<float>(w.time().fixedTime) - startTime > lifespan) w.destroy(gameObject());
}

} // namespace rr
