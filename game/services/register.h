#pragma once

namespace rr {
class Registry;
// The component types of game/services.
void registerServicesTypes(Registry& registry);
} // namespace rr
