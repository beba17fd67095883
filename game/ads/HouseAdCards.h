#pragma once
// The house ads' promotional cards, made from the game's own content: the modes a player can
// open and the bikes the garage sells.
#include <string>
#include <vector>

#include "kit/ads/house/HouseAdService.h"

namespace rr {

// `contentDir` is the game's content folder; its bike templates name the bikes.
std::vector<ads::HouseAdCard> houseAdCards(const std::string& contentDir);

} // namespace rr
