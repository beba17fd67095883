#pragma once

namespace rr {

class Registry;

// The component types of engine/render that scene files may name.
void registerRenderTypes(Registry& registry);

} // namespace rr
