/*
 * Builds the house-ad cards in two parts: three fixed cards for the game modes, then one card for
 * each bike template found on disk. A bike's title comes from its file name alone; the JSON inside
 * is never read.
 */
#include "game/ads/HouseAdCards.h"

#include <algorithm>
#include <filesystem>

namespace rr {

namespace {

// "reference_bike" -> "Reference bike"
std::string bikeName(std::string stem) {
    std::replace(stem.begin(), stem.end(), '_', ' ');
    // The unsigned char cast matters: toupper is undefined for a negative char, such as a byte of
    // a UTF-8 name.
    if (!stem.empty()) stem[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(stem[0])));
    return stem;
}

} // namespace

std::vector<ads::HouseAdCard> houseAdCards(const std::string& contentDir) {
    std::vector<ads::HouseAdCard> cards = {
        {"Expert mode", "Ride the career levels against the clock. Clear career levels to open it."},
        {"Flying mode", "Your bike grows wings: take off, fly the course and land it."},
        {"Superhero mode", "Start on foot as a superhero, walk to a parked bike and ride it."},
    };
    std::error_code ec;
    std::vector<std::string> bikes;
    // With the error code, a folder that can't be opened gives an empty loop, leaving just the
    // mode cards.
    for (const auto& entry : std::filesystem::directory_iterator(contentDir + "/templates/bikes", ec))
        if (entry.path().extension() == ".json") bikes.push_back(bikeName(entry.path().stem().string()));
    // Directory order is unspecified, so sorting keeps the bike cards in the same order
    // everywhere.
    std::sort(bikes.begin(), bikes.end());
    for (const std::string& b : bikes) cards.push_back({"New bike: " + b, "Buy it in the garage with the cash your levels pay."});
    return cards;
}

} // namespace rr
