#pragma once

namespace rr {
class Registry;
// The component types of engine/nav.
void registerNavTypes(Registry& registry);
} // namespace rr
