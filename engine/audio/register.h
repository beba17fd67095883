#pragma once

namespace rr {

class Registry;

// The component types of engine/audio that scene files may name.
void registerAudioTypes(Registry& registry);

} // namespace rr
