#pragma once

namespace rr {

class Registry;

// The component types of engine/ui that scene files may name.
void registerUiTypes(Registry& registry);

} // namespace rr
