#include "game/camera/register.h"

#include "engine/scene/Registry.h"
#include "game/camera/BikeCamera.h"
#include "game/camera/CameraSetPlayer.h"

namespace rr {

void registerCameraTypes(Registry& registry) {
    registry.add<BikeCamera>("BikeCamera");
    registry.add<CameraSetPlayer>("CameraSetPlayer");
}

} // namespace rr
