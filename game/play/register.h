#pragma once

namespace rr {
class Registry;
// The component types of game/play.
void registerPlayTypes(Registry& registry);
} // namespace rr
