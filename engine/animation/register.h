#pragma once

namespace rr {

class Registry;

// The component types of engine/animation that scene files may name: "Animator",
// "LegacyAnimation".
void registerAnimationTypes(Registry& registry);

} // namespace rr
