#pragma once

namespace rr {

class Registry;

// The component types of kit/input that scene files may name.
void registerInputKitTypes(Registry& registry);

} // namespace rr
