#pragma once

namespace rr {
class Registry;
// The component types of game/ads.
void registerAdsTypes(Registry& registry);
} // namespace rr
