/*
 * Moves the player's bike under toChangeWith when changeParent is called. The level controller is
 * looked up once in awake, but its playerRef is read at each call, so a bike spawned after awake
 * is still found.
 */
#include "game/vehicle/changePlayerParent.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/TypeInfo.h"
#include "game/play/GameControllerScript.h"

namespace rr {

void changePlayerParent::describe(TypeInfo<changePlayerParent>& t) {
    t.field("toChangeWith", &changePlayerParent::toChangeWith);
    t.method("changeParent", &changePlayerParent::changeParent);
}

void changePlayerParent::awake() {
    gameManager = Ref<GameControllerScript>(world().findObjectOfType<GameControllerScript>());
}

void changePlayerParent::changeParent() {
    // With the controller, the bike or the new parent missing, the hierarchy stays as it is.
    if (!gameManager || !gameManager->playerRef || !toChangeWith) return;
    Transform& player = gameManager->playerRef->transform();
    // A parent inside the player's own hierarchy would make a loop.
    if (toChangeWith.get() == &player || toChangeWith->isChildOf(player)) return;
    player.setParent(toChangeWith.get(), true);
}

} // namespace rr
