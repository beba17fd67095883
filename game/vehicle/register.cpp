#include "game/vehicle/register.h"

#include "engine/scene/Registry.h"
#include "game/vehicle/AutoRider.h"
#include "game/vehicle/AutoRoute.h"
#include "game/vehicle/CharacterControllerCollCheck.h"
#include "game/vehicle/CharacterPhysicsController.h"
#include "game/vehicle/CharacterPhysicsControllerFigure.h"
#include "game/vehicle/PlayerBikeInput.h"

namespace rr {

void registerVehicleTypes(Registry& registry) {
    registry.add<PlayerBikeInput>("PlayerBikeInput");
    registry.add<AutoRider>("AutoRider");
    registry.add<AutoRoute>("AutoRoute");
    registry.add<CharacterPhysicsController>("CharacterPhysicsController");
    registry.add<CharacterPhysicsControllerFigure>("CharacterPhysicsControllerFigure");
    registry.add<CharacterControllerCollCheck>("CharacterControllerCollCheck");
}

} // namespace rr
