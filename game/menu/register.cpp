#include "game/menu/register.h"

#include "engine/scene/Registry.h"
#include "game/menu/BootScreen.h"
#include "game/menu/FirstLevelLoading.h"
#include "game/menu/LoadingFigure.h"

namespace rr {

void registerMenuTypes(Registry& registry) {
    registry.add<firstLevelLoading>("firstLevelLoading");
    registry.add<BootScreen>("BootScreen");
    registry.add<LoadingFigure>("LoadingFigure");
}

} // namespace rr
