#pragma once

namespace rr {

class Registry;

// Registers every component type scene files may name: the engine's, the kit's and the game's.
void registerAllTypes(Registry& registry);

} // namespace rr
