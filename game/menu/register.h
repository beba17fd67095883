#pragma once

namespace rr {
class Registry;
// The component types of game/menu.
void registerMenuTypes(Registry& registry);
} // namespace rr
