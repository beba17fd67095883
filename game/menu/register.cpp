/*
 * Enters component classes in the registry, each under a text name that matches its class name.
 * The template argument picks the class while the name is a separate literal, so renaming a class
 * does not change the name it is registered under. A new component needs both its include and its
 * own add line here.
 */
#include "game/menu/register.h"

#include "engine/scene/Registry.h"
#include "game/menu/BootScreen.h"
#include "game/menu/FirstLevelLoading.h"
#include "game/menu/LoadingFigure.h"
#include "game/menu/LoadingProgressBar.h"
#include "game/menu/MainMenuDesktop.h"
#include "game/menu/MainMenuScript.h"
#include "game/menu/RotateVehicle.h"
#include "game/menu/ScrollRectSnap.h"
#include "game/menu/bikePlatformRotator.h"
#include "game/menu/fakeScrollBar.h"
#include "game/menu/superHerosContainer.h"

namespace rr {

void registerMenuTypes(Registry& registry) {
    registry.add<firstLevelLoading>("firstLevelLoading");
    registry.add<BootScreen>("BootScreen");
    registry.add<LoadingFigure>("LoadingFigure");
    registry.add<MainMenuScript>("MainMenuScript");
    registry.add<MainMenuDesktop>("MainMenuDesktop");
    registry.add<LoadingProgressBar>("LoadingProgressBar");
    registry.add<superHerosContainer>("superHerosContainer");
    registry.add<bikePlatformRotator>("bikePlatformRotator");
    registry.add<RotateVehicle>("RotateVehicle");
    registry.add<ScrollRectSnap>("ScrollRectSnap");
    registry.add<fakeScrollBar>("fakeScrollBar");
}

} // namespace rr
