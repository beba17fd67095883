/*
 * Resolves a whole shot in awake: it picks a target, moves the beam's end to it, reports the
 * damage and sets the line's points. Update only waits for the lifespan to pass. Position,
 * direction and targets must therefore be right when awake runs.
 */
#include "game/vehicle/RayShot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/TypeInfo.h"
#include "game/vehicle/Enemy.h"
#include "game/vehicle/Missile.h"

namespace rr {

void RayShot::describe(TypeInfo<RayShot>& t) {
    t.field("rayEnd", &RayShot::rayEnd)
        .field("hitReport", &RayShot::hitReport)
        .field("enemies", &RayShot::enemies)
        .field("damage", &RayShot::damage)
        .field("lifespan", &RayShot::lifespan)
        .field("endPos", &RayShot::endPos)
        .field("range", &RayShot::range)
        .field("targetsInScene", &RayShot::targetsInScene);
}

void RayShot::awake() {
    World& w = world();
    startTime = static_cast<float>(w.time().fixedTime);
    if (targetsInScene) enemies = enemiesInScene(w);
    const Vec3 from = transform().position();
    // A positive range overrides the endPos set on the template.
    if (range > 0) endPos = from + transform().forward() * range;
    line = Ref<LineRenderer>(gameObject().getComponent<LineRenderer>());
    if (auto* l = line.get()) {
        l->useWorldSpace = true;
        // Creates both points at the muzzle; the last line of awake relies on the second one
        // existing.
        l->positions.assign(2, from);
    }
    const Vec3 toEnd = endPos - from;
    // An end lying on the muzzle has no direction to normalize, so the forward axis is used.
    const Ray ray{from, glm::length(toEnd) > 1e-6f ? glm::normalize(toEnd) : transform().forward()};
    float best = 10000;
    Enemy* target = nullptr;
    for (const auto& ref : enemies) {
        Enemy* e = ref.get();
        if (!e) continue;
        const Collider* c = e->gameObject().getComponent<Collider>();
        const float d = glm::length(e->transform().position() - from);
        // The direction stays fixed, but the length follows endPos as the loop moves it: after a
        // hit 12 away, later enemies are tested only up to 12.
        const auto hit = c ? c->raycast(ray, glm::length(endPos - from)) : std::nullopt;
        // A struck enemy and one merely marked as targeted compete on the same distance to their
        // origins; the latter bends the beam to a point 1.4 above its origin.
        if (hit && d < best) {
            target = e;
            best = d;
            endPos = hit->point;
        } else if (!hit && e->targeted && d < best) {
            target = e;
            best = d;
            endPos = e->transform().position() + Vec3(0, 1.4f, 0);
        } else {
            continue;
        }
        if (auto* end = rayEnd.get()) end->setPosition(endPos);
    }
    if (target) {
        Vec3 at = endPos;
        // The optional end marker is shown only when something was hit, and the number appears
        // just above it.
        if (auto* end = rayEnd.get()) {
            end->gameObject().setActive(true);
            at = end->position();
        }
        reportHit(w, hitReport, at + Vec3(0, 0.6f, 0), damage);
        target->wasHit();
    }
    if (auto* l = line.get()) l->positions[1] = endPos;
}

void RayShot::update() {
    if (static_cast<float>(world().time().fixedTime) - startTime > lifespan) world().destroy(gameObject());
}

} // namespace rr
