#include "game/vehicle/register.h"

#include "engine/scene/Registry.h"
#include "game/vehicle/AutoRider.h"
#include "game/vehicle/AutoRoute.h"
#include "game/vehicle/CharacterControllerCollCheck.h"
#include "game/vehicle/CharacterPhysicsController.h"
#include "game/vehicle/CharacterPhysicsControllerFigure.h"
#include "game/vehicle/PlayerBikeInput.h"
#include "game/vehicle/NitroRush.h"
#include "game/vehicle/NosEffect.h"
#include "game/vehicle/Surgeline.h"
#include "game/vehicle/SurgelineEffect.h"
#include "game/vehicle/VespaFix.h"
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
    registry.add<CharacterPhysicsController>("CharacterPhysicsController");
    registry.add<CharacterPhysicsControllerFigure>("CharacterPhysicsControllerFigure");
    registry.add<CharacterControllerCollCheck>("CharacterControllerCollCheck");
    registry.add<nossystem>("nossystem");
    registry.add<NitroRush>("NitroRush");
    registry.add<nosPickUp>("nosPickUp");
    registry.add<NosEffect>("NosEffect");
    registry.add<Surgeline>("Surgeline");
    registry.add<SurgelineEffect>("SurgelineEffect");
    registry.add<WheelRotation>("WheelRotation");
    registry.add<wheelMove>("wheelMove");
    registry.add<VespaFix>("VespaFix");
    registry.add<characterAnimation>("characterAnimation");
    registry.add<changeBikeControls>("changeBikeControls");
}

} // namespace rr
