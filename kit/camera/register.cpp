/*
 * Ties the camera components to the names scene files use, so those strings must stay stable.
 */
#include "kit/camera/register.h"

#include "engine/scene/Registry.h"
#include "kit/camera/SpeedLinesEffect.h"
#include "kit/camera/VirtualCamera.h"

namespace rr {

void registerCameraKitTypes(Registry& registry) {
    registry.add<VirtualCamera>("VirtualCamera");
    registry.add<SpeedLinesEffect>("SpeedLinesEffect");
}

} // namespace rr
