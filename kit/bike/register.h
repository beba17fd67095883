#pragma once

namespace rr {

class Registry;

// The component types of kit/bike that scene files may name: "BikeController",
// "RiderAnimation", "BikeLights".
void registerBikeKitTypes(Registry& registry);

} // namespace rr
