#pragma once

namespace rr {
class Registry;
// The component types of game/hud.
void registerHudTypes(Registry& registry);
} // namespace rr
