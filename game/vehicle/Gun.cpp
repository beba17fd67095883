/*
 * Spawns one copy of the bullet or missile template per call at the matching muzzle. It neither
 * counts ammunition nor waits between shots: fireRate is only stored here, and GunManager reads it
 * to set the pace.
 */
#include "game/vehicle/Gun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

namespace {
void fireFrom(World& w, const Ref<GameObject>& shot, const Ref<Transform>& muzzle) {
    // Without a template or a muzzle, the shot is silently left out.
    if (!shot || !muzzle) return;
    w.instantiate(*shot, muzzle->position(), muzzle->rotation());
}
} // namespace

void Gun::describe(TypeInfo<Gun>& t) {
    t.field("instPos", &Gun::instPos)
        .field("missileInstPos", &Gun::missileInstPos)
        .field("fireRate", &Gun::fireRate)
        .field("bullet", &Gun::bullet)
        .field("missile", &Gun::missile);
    t.method("shootMissile", &Gun::shootMissile);
}

void Gun::Shoot(const std::vector<Collider*>&) { fireFrom(world(), bullet, instPos); }

void Gun::shootMissile() { fireFrom(world(), missile, missileInstPos); }

} // namespace rr
