#pragma once

namespace rr {
class Registry;
// The component types of game/camera.
void registerCameraTypes(Registry& registry);
} // namespace rr
