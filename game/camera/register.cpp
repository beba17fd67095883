/*
 * Ties the camera component classes to string names in the registry. The strings are separate from
 * the C++ names, so renaming a class leaves its registered name as it was.
 */
#include "game/camera/register.h"

#include "engine/scene/Registry.h"
#include "game/camera/BikeCamera.h"
#include "game/camera/CameraSetPlayer.h"
#include "game/camera/CameraShake.h"
#include "game/camera/CarCamera.h"
#include "game/camera/FollowScript.h"
#include "game/camera/TakeRotationFrom.h"

namespace rr {

void registerCameraTypes(Registry& registry) {
    registry.add<BikeCamera>("BikeCamera");
    registry.add<CameraSetPlayer>("CameraSetPlayer");
    registry.add<CameraShake>("CameraShake");
    registry.add<CarCamera>("CarCamera");
    registry.add<FollowScript>("FollowScript");
    registry.add<TakeRotationFrom>("TakeRotationFrom");
}

} // namespace rr
