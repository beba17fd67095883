#pragma once
#include "engine/audio/SynthTools.h"
#include "engine/audio/AudioClip.h"

#include <vector>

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
// A calm eight-second loop for the levels: bass, chords and an arpeggio over four bars.
AudioClip music();

// Every clip above with its name and the length it is made with, for a library that builds
// each one only when it is first needed.
struct ClipRecipe {
    const char* name;
    double seconds;
    AudioClip (*make)();
};
const std::vector<ClipRecipe>& recipes();

} // namespace rr::synth
