/*
 * Enters the two ad component types in the registry, each under its own class name.
 */
#include "game/ads/register.h"

#include "engine/scene/Registry.h"
#include "game/ads/AdsAppStateEvents.h"
#include "game/ads/AdsCallerManager.h"

namespace rr {

void registerAdsTypes(Registry& registry) {
    registry.add<AdsCallerManager>("AdsCallerManager");
    registry.add<AdsAppStateEvents>("AdsAppStateEvents");
}

} // namespace rr
