#pragma once

namespace rr {
class Registry;
// The component types of game/vehicle.
void registerVehicleTypes(Registry& registry);
} // namespace rr
