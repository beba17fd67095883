/*
 * Adds the replay folder's two component types to the registry, each under its own class name.
 */
#include "game/replay/register.h"

#include "engine/scene/Registry.h"
#include "game/replay/LevelBestTime.h"
#include "game/replay/LevelClearRecords.h"

namespace rr {

void registerReplayTypes(Registry& registry) {
    registry.add<LevelClearRecords>("LevelClearRecords");
    registry.add<LevelBestTime>("LevelBestTime");
}

} // namespace rr
