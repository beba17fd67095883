/*
 * Adds the level's component types to the registry, each under a string equal to its class name,
 * lower-case first letters included. A new component in this folder needs its own line here to be
 * registered with them.
 */
#include "game/play/register.h"

#include "engine/scene/Registry.h"
#include "game/play/CoinPickUp.h"
#include "game/play/CollisionScript.h"
#include "game/play/ExplosionCollision.h"
#include "game/play/FinalDestination.h"
#include "game/play/GameCompleteFinalDestination.h"
#include "game/play/GameControllerScript.h"
#include "game/play/Hazards.h"
#include "game/play/StarCollector.h"
#include "game/play/TargetShots.h"

namespace rr {

void registerPlayTypes(Registry& registry) {
    registry.add<GameControllerScript>("GameControllerScript");
    // Goals.
    registry.add<FinalDestination>("FinalDestination");
    registry.add<GameCompleteFinalDestination>("GameCompleteFinalDestination");
    // These two work as a pair: a star reports to the starCollectorManager on its parent, so
    // registering one without the other would leave stars uncounted.
    registry.add<starCollector>("starCollector");
    registry.add<starCollectorManager>("starCollectorManager");
    registry.add<targetShots>("targetShots");
    // Hazards.
    registry.add<waterDestroy>("waterDestroy");
    registry.add<gameOverCollider>("gameOverCollider");
    registry.add<explosionCollision>("explosionCollision");
    registry.add<fenceScript>("fenceScript");
    registry.add<carOnTransporter>("carOnTransporter");
    // Cash and diagnostics.
    registry.add<coinPickUp>("coinPickUp");
    registry.add<coinPickUpSystem>("coinPickUpSystem");
    registry.add<collisionScript>("collisionScript");
}

} // namespace rr
