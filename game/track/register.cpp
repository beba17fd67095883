/*
 * Adds the track component types to the registry, each under a string name. Every string matches
 * its class name exactly, including case, and so can differ from the header's name. A new
 * component in this folder needs its own line here to be registered with the others.
 */
#include "game/track/register.h"

#include "engine/scene/Registry.h"
#include "game/track/BarrierTrigger.h"
#include "game/track/CarReset.h"
#include "game/track/CarReset1.h"
#include "game/track/Checkpoints.h"
#include "game/track/EnterCheckpoint.h"
#include "game/track/FlipTrig.h"
#include "game/track/Hazards.h"
#include "game/track/InfiniteFlipTrig.h"
#include "game/track/infiniteCheckPointManager.h"
#include "game/track/infiniteManager.h"
#include "game/track/infiniteResetSystem.h"
#include "game/track/infiniteTrack.h"
#include "game/track/LookAtDest.h"
#include "game/track/SlowMotion.h"
#include "game/track/StuntZones.h"

namespace rr {

void registerTrackTypes(Registry& registry) {
    registry.add<Checkpoints>("Checkpoints");
    registry.add<Checkpoints1>("Checkpoints1");
    registry.add<enterCheckpoint>("enterCheckpoint");
    registry.add<enterCheckpoint1>("enterCheckpoint1");
    registry.add<CheckPointsManager>("CheckPointsManager");
    // The class starts with a small letter although its header is LookAtDest.h; the string follows
    // the class.
    registry.add<lookAtDest>("lookAtDest");
    registry.add<carReset>("carReset");
    registry.add<carReset1>("carReset1");
    registry.add<checkPointReset>("checkPointReset");
    registry.add<IsGrounded>("IsGrounded");
    registry.add<ObstacleCollision>("ObstacleCollision");
    registry.add<carResetScript>("carResetScript");
    registry.add<FlipTrig>("FlipTrig");
    // Two separate behaviours share one header: SlowMotionScript is the trigger, SlowMotion the
    // held-key aid.
    registry.add<SlowMotionScript>("SlowMotionScript");
    registry.add<SlowMotion>("SlowMotion");
    registry.add<VerticalStunt>("VerticalStunt");
    registry.add<StopBike>("StopBike");
    registry.add<ReduceSpeed>("ReduceSpeed");
    registry.add<BarrierTrigger>("BarrierTrigger");
    // The endless track types depend on each other in a scene: infiniteTrack searches for an
    // infiniteManager, while infiniteCheckPointManager and automaticResetInfiniteMode search for
    // an infiniteResetSystem.
    registry.add<infiniteManager>("infiniteManager");
    registry.add<infiniteTrack>("infiniteTrack");
    registry.add<infiniteResetSystem>("infiniteResetSystem");
    registry.add<automaticResetInfiniteMode>("automaticResetInfiniteMode");
    registry.add<infiniteCheckPointManager>("infiniteCheckPointManager");
    registry.add<infiniteCheckPoint>("infiniteCheckPoint");
    registry.add<InfiniteFlipTrig>("InfiniteFlipTrig");
}

} // namespace rr
