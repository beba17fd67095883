#pragma once
// The bike's own synthesized sounds, beside the engine's library: "indicatorTick",
// "reverseBeep", "brakeSqueal", "wiperSwish" and "radioChatter". Each builds the same samples
// every time.
#include "engine/audio/AudioClip.h"

namespace rr {

class World;

namespace bikesound {
AudioClip indicatorTick();
AudioClip reverseBeep();
AudioClip brakeSqueal();
AudioClip wiperSwish();
AudioClip radioChatter();
} // namespace bikesound

// Adds the bike's sounds to the world's AudioLibrary, once.
void addBikeSounds(World& world);

} // namespace rr
