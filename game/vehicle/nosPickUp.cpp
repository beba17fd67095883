/*
 * Refills a bike's tank once, on the first Player collider that has a nossystem on itself or above
 * it, then hides the canister, starts the effect and removes the pickup after effectTime.
 */
#include "game/vehicle/nosPickUp.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/TypeInfo.h"
#include "game/vehicle/NosEffect.h"
#include "game/vehicle/nossystem.h"

namespace rr {

void nosPickUp::describe(TypeInfo<nosPickUp>& t) {
    t.field("amount", &nosPickUp::amount)
        .field("canister", &nosPickUp::canister)
        .field("effect", &nosPickUp::effect)
        .field("effectTime", &nosPickUp::effectTime);
}

void nosPickUp::awake() {
    if (!effect) effect = Ref<NosEffect>(gameObject().getComponent<NosEffect>());
}

void nosPickUp::onTriggerEnter(Collider& other) {
    if (taken_ || !other.gameObject().compareTag("Player")) return;
    // The tank sits on the bike's root, above whichever of its colliders came in.
    nossystem* tank = other.gameObject().getComponentInParent<nossystem>();
    if (!tank) return;
    // Set only once a tank is found, so a Player collider without one does not use up the pickup.
    taken_ = true;
    // With 30 in a tank of 100, adding 100 gives min(100, 130) = 100. A tank already at 120 stays
    // at 120 instead of being cut back.
    tank->nospoints = std::min(std::max(tank->nospoints, tank->maxnospoints), tank->nospoints + amount);
    if (canister) canister->setActive(false);
    if (effect) effect->StartEffect(effectTime);
    world().destroy(gameObject(), effectTime);
}

} // namespace rr
