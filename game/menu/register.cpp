#include "game/menu/register.h"

#include "engine/scene/Registry.h"
#include "game/menu/BootScreen.h"
#include "game/menu/FirstLevelLoading.h"
#include "game/menu/LoadingFigure.h"
#include "game/menu/LoadingProgressBar.h"
#include "game/menu/MainMenuDesktop.h"
#include "game/menu/MainMenuScript.h"

namespace rr {

void registerMenuTypes(Registry& registry) {
    registry.add<firstLevelLoading>("firstLevelLoading");
    registry.add<BootScreen>("BootScreen");
    registry.add<LoadingFigure>("LoadingFigure");
    registry.add<MainMenuScript>("MainMenuScript");
    registry.add<MainMenuDesktop>("MainMenuDesktop");
    registry.add<LoadingProgressBar>("LoadingProgressBar");
}

} // namespace rr
