/*
 * Binds the bike components to the strings scene files use for them, so changing a string breaks
 * scenes that still use the old one.
 */
#include "kit/bike/register.h"

#include "engine/scene/Registry.h"
#include "kit/bike/BikeController.h"
#include "kit/bike/BikeLights.h"
#include "kit/bike/RiderAnimation.h"
#include "kit/bike/WingFold.h"

namespace rr {

void registerBikeKitTypes(Registry& registry) {
    registry.add<BikeController>("BikeController");
    registry.add<RiderAnimation>("RiderAnimation");
    registry.add<BikeLights>("BikeLights");
    registry.add<WingFold>("WingFold");
}

} // namespace rr
