#pragma once

namespace rr {
class Registry;
// The component types of game/behaviours.
void registerBehaviourTypes(Registry& registry);
} // namespace rr
