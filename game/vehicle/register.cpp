#include "game/vehicle/register.h"

#include "engine/scene/Registry.h"
#include "game/vehicle/AutoFlightRoute.h"
#include "game/vehicle/AutoRider.h"
#include "game/vehicle/AutoRoute.h"
#include "game/vehicle/CharacterControllerCollCheck.h"
#include "game/vehicle/CharacterPhysicsController.h"
#include "game/vehicle/CharacterPhysicsControllerFigure.h"
#include "game/vehicle/Enemy.h"
#include "game/vehicle/FlightInput.h"
#include "game/vehicle/FlyingTruck.h"
#include "game/vehicle/Gun.h"
#include "game/vehicle/GunManager.h"
#include "game/vehicle/Hit.h"
#include "game/vehicle/IncreaseBullets.h"
#include "game/vehicle/Missile.h"
#include "game/vehicle/PlayerBikeInput.h"
#include "game/vehicle/RayShot.h"
#include "game/vehicle/TruckCollision.h"
#include "game/vehicle/TruckFlip.h"
#include "game/vehicle/TruckRayCast.h"
#include "game/vehicle/WeaponInput.h"

namespace rr {

void registerVehicleTypes(Registry& registry) {
    registry.add<PlayerBikeInput>("PlayerBikeInput");
    registry.add<AutoRider>("AutoRider");
    registry.add<AutoRoute>("AutoRoute");
    registry.add<AutoFlightRoute>("AutoFlightRoute");
    registry.add<CharacterPhysicsController>("CharacterPhysicsController");
    registry.add<CharacterPhysicsControllerFigure>("CharacterPhysicsControllerFigure");
    registry.add<CharacterControllerCollCheck>("CharacterControllerCollCheck");
    registry.add<flyingTruck>("flyingTruck");
    registry.add<truckCollision>("truckCollision");
    registry.add<truckRayCast>("truckRayCast");
    registry.add<truckflip>("truckflip");
    registry.add<FlightInput>("FlightInput");
    registry.add<GunManager>("GunManager");
    registry.add<Gun>("Gun");
    registry.add<Missile>("Missile");
    registry.add<RayShot>("RayShot");
    registry.add<Hit>("Hit");
    registry.add<Enemy>("Enemy");
    registry.add<increaseBullets>("increaseBullets");
    registry.add<WeaponInput>("WeaponInput");
}

} // namespace rr
