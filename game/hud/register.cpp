/*
 * Adds the HUD's component classes to a registry, each under a string spelled exactly like its
 * class, lower-case first letters included.
 */
#include "game/hud/register.h"

#include "engine/scene/Registry.h"
#include "game/hud/BikeGUI.h"
#include "game/hud/GuideAnimations.h"
#include "game/hud/HudDashboard.h"
#include "game/hud/HudMarkers.h"
#include "game/hud/Projectors.h"
#include "game/hud/RoadArrowMove.h"
#include "game/hud/ShadowControll.h"

namespace rr {

void registerHudTypes(Registry& registry) {
    // The strings stand apart from the class names: renaming a class leaves its registered name as
    // it was.
    registry.add<BikeGUI>("BikeGUI");
    registry.add<HudNeedleManager>("HudNeedleManager");
    registry.add<HudSpeedManager>("HudSpeedManager");
    registry.add<ProjectorScript>("ProjectorScript");
    registry.add<ObjectiveProjectorScript>("ObjectiveProjectorScript");
    registry.add<PlayArrowAnimation>("PlayArrowAnimation");
    registry.add<PlayParkAnimation>("PlayParkAnimation");
    registry.add<RoadArrowMove>("RoadArrowMove");
    registry.add<shadowControll>("shadowControll");
    // These four have no behaviour of their own and are listed so that scenes can name them.
    registry.add<KM_H>("KM_H");
    registry.add<Needle>("Needle");
    registry.add<Gear>("Gear");
    registry.add<Bar>("Bar");
}

} // namespace rr
