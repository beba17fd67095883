/*
 * Hands the registry a list of component classes, each with a string name, through one add call
 * per class. The function has no branches and keeps no state, so what it registers is the same on
 * each call. Every string repeats its class name letter for letter, and a new component needs both
 * its include above and a line in the list.
 */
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
#include "game/vehicle/NitroRush.h"
#include "game/vehicle/NosEffect.h"
#include "game/vehicle/RayShot.h"
#include "game/vehicle/Surgeline.h"
#include "game/vehicle/SurgelineEffect.h"
#include "game/vehicle/TruckCollision.h"
#include "game/vehicle/TruckFlip.h"
#include "game/vehicle/TruckRayCast.h"
#include "game/vehicle/VespaFix.h"
#include "game/vehicle/WeaponInput.h"
#include "game/vehicle/WheelRotation.h"
#include "game/vehicle/changeBikeControls.h"
#include "game/vehicle/characterAnimation.h"
#include "game/vehicle/nosPickUp.h"
#include "game/vehicle/nossystem.h"
#include "game/vehicle/wheelMove.h"

namespace rr {

void registerVehicleTypes(Registry& registry) {
    registry.add<PlayerBikeInput>("PlayerBikeInput");
    registry.add<AutoRider>("AutoRider");
    registry.add<AutoRoute>("AutoRoute");
    registry.add<AutoFlightRoute>("AutoFlightRoute");
    registry.add<CharacterPhysicsController>("CharacterPhysicsController");
    registry.add<CharacterPhysicsControllerFigure>("CharacterPhysicsControllerFigure");
    registry.add<CharacterControllerCollCheck>("CharacterControllerCollCheck");
    // The class names keep their own capitals, which can differ from the header's: FlyingTruck.h
    // goes with flyingTruck, and TruckFlip.h with truckflip.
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
    // Works together with nosPickUp and NosEffect below: the pickup searches the bike for a
    // nossystem to fill and its own object for a NosEffect to play.
    registry.add<nossystem>("nossystem");
    registry.add<NitroRush>("NitroRush");
    registry.add<nosPickUp>("nosPickUp");
    registry.add<NosEffect>("NosEffect");
    registry.add<Surgeline>("Surgeline");
    registry.add<SurgelineEffect>("SurgelineEffect");
    registry.add<WheelRotation>("WheelRotation");
    // A separate type from WheelRotation: it sets the wheels' angle from the physics clock times
    // WheelSpeed.
    registry.add<wheelMove>("wheelMove");
    registry.add<VespaFix>("VespaFix");
    registry.add<characterAnimation>("characterAnimation");
    registry.add<changeBikeControls>("changeBikeControls");
}

} // namespace rr
