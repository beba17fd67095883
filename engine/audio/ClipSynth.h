#pragma once
#include "engine/audio/SynthTools.h"
#include "engine/audio/AudioClip.h"

namespace rr::synth {

// The game's sounds, made in code. Each call builds the same samples every time.
// A harmonic-rich engine hum that loops seamlessly; a source's pitch makes it rev.
AudioClip engineLoop();
AudioClip click();
AudioClip coin();
AudioClip jump();
AudioClip winFanfare();
AudioClip loseJingle();
// A noise burst with a low rumble.
AudioClip explosion();
AudioClip horn();
AudioClip crash();
AudioClip whoosh();
AudioClip button();

} // namespace rr::synth
