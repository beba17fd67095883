#pragma once

namespace rr {

class Registry;

// The component types of engine/input that scene files may name.
void registerInputTypes(Registry& registry);

} // namespace rr
