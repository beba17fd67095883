#pragma once

namespace rr {

class Registry;

// The component types of kit/character that scene files may name.
void registerCharacterKitTypes(Registry& registry);

} // namespace rr
