#pragma once

namespace rr {

class Registry;

// The component types of kit/tween that scene files may name.
void registerTweenKitTypes(Registry& registry);

} // namespace rr
