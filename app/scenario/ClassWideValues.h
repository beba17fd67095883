#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rr {

class World;

// The values component types keep class-wide (one per world, kept across scene loads) that a
// scenario may read, each named "Type.value" (for example "RiderAnimation.crashCount").
std::vector<std::string> classWideValueNames();
bool isClassWideValue(std::string_view name);
// The value in its JSON form; nothing for an unknown name.
std::optional<nlohmann::json> readClassWide(World& world, std::string_view name);

} // namespace rr
