#pragma once

namespace rr {

class Registry;

// The component types of kit/camera that scene files may name.
void registerCameraKitTypes(Registry& registry);

} // namespace rr
