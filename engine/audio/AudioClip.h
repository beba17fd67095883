#pragma once
#include <string>
#include <vector>

namespace rr {

// A mono sound held in memory: samples -1 ... 1 at `sampleRate`. Immutable once built, so the
// mixer thread may read it while the game plays it.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;

    // Seconds at pitch 1.
    double length() const { return samples.empty() ? 0.0 : static_cast<double>(samples.size()) / sampleRate; }
};

} // namespace rr
