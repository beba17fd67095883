#pragma once

namespace rr {
class Registry;
// The component types of game/track.
void registerTrackTypes(Registry& registry);
} // namespace rr
