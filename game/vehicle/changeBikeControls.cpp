/*
 * Changes the grip of the player's wheels when the bike enters the trigger, then removes the
 * trigger's object. All sections share one class-wide record of the bike and its first grip, which
 * is what a restoring section reads.
 */
#include "game/vehicle/changeBikeControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/TypeInfo.h"
#include "game/play/GameControllerScript.h"
#include "kit/bike/BikeController.h"

namespace rr {

namespace {
constexpr float kRemoveAfter = 1;
}

void changeBikeControls::describe(TypeInfo<changeBikeControls>& t) {
    t.field("gameManager", &changeBikeControls::gameManager)
        .field("bikeController", &changeBikeControls::bikeController)
        .field("stiffnessValue", &changeBikeControls::stiffnessValue)
        .field("restoreGrip", &changeBikeControls::restoreGrip);
}

void changeBikeControls::awake() {
    if (!gameManager) gameManager = Ref<GameControllerScript>(world().findObjectOfType<GameControllerScript>());
}

void changeBikeControls::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    // The bike's several colliders each enter; the grip is set and the removal asked for once.
    if (fired_) return;
    if (!gameManager) gameManager = Ref<GameControllerScript>(world().findObjectOfType<GameControllerScript>());
    GameObject* player = gameManager ? gameManager->playerRef.get() : nullptr;
    bikeController = Ref<BikeController>(player ? player->getComponentInChildren<BikeController>(true) : nullptr);
    // Leaving before fired_ is set lets a later entry try again once the bike can be found.
    if (!bikeController) return;
    fired_ = true;
    Shared& own = world().classWide<Shared>();
    // The record is written only for a bike it does not hold yet. A bike with grip 1.3 entering
    // two sections of 3 keeps 1.3 on record, because the second finds the same bike, and a
    // restoring section sets 1.3 again.
    if (own.bike != bikeController) own = {bikeController, bikeController->gripStiffness};
    bikeController->setGrip(restoreGrip ? own.grip : stiffnessValue);
    world().destroy(gameObject(), kRemoveAfter);
}

} // namespace rr
