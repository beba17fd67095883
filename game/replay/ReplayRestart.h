#pragma once

namespace rr {

class World;
struct Replay;

// Plays `replay` in this world: its level loads again and the run replays in it, the player's
// input closed meanwhile. False, with the reason logged, when it may not play here.
bool requestReplay(World& world, const Replay& replay);

} // namespace rr
