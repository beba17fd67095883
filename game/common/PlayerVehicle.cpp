/*
 * Tells bike from walker by a search up the parents, which isPlayerVehicle makes only for objects
 * tagged Player.
 */
#include "game/common/PlayerVehicle.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"

namespace rr {

bool isWalkingCharacter(GameObject& o) { return o.getComponentInParent<CharacterController>() != nullptr; }

bool isPlayerVehicle(GameObject& o) { return o.compareTag("Player") && !isWalkingCharacter(o); }

} // namespace rr
