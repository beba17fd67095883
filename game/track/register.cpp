#include "game/track/register.h"

#include "engine/scene/Registry.h"
#include "game/track/CarReset.h"
#include "game/track/CarReset1.h"
#include "game/track/Checkpoints.h"
#include "game/track/EnterCheckpoint.h"
#include "game/track/Hazards.h"
#include "game/track/LookAtDest.h"

namespace rr {

void registerTrackTypes(Registry& registry) {
    registry.add<Checkpoints>("Checkpoints");
    registry.add<Checkpoints1>("Checkpoints1");
    registry.add<enterCheckpoint>("enterCheckpoint");
    registry.add<enterCheckpoint1>("enterCheckpoint1");
    registry.add<CheckPointsManager>("CheckPointsManager");
    registry.add<lookAtDest>("lookAtDest");
    registry.add<carReset>("carReset");
    registry.add<carReset1>("carReset1");
    registry.add<checkPointReset>("checkPointReset");
    registry.add<IsGrounded>("IsGrounded");
    registry.add<ObstacleCollision>("ObstacleCollision");
    registry.add<carResetScript>("carResetScript");
}

} // namespace rr
