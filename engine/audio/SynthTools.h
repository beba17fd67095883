#pragma once
// The building blocks of the sounds the game synthesizes: repeatable noise, oscillators,
// filters, envelopes and the clip helpers. Shared by the engine's clip library and by packages
// that make sounds of their own.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/audio/AudioClip.h"

namespace rr::synth {

inline constexpr int kSampleRate = 44100;

inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Noise that every build of a clip repeats exactly.
class Noise {
public:
    explicit Noise(uint32_t seed = 0x9e3779b9u) : state_(seed) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state_;
};

// A tone whose frequency may change from sample to sample.
class Oscillator {
public:
    // Sine plus `bright` of its odd harmonics: 0 a pure tone, 1 close to a square wave.
    float next(double hz, float bright = 0) {
        phase_ += kTwoPi * hz / kSampleRate;
        if (phase_ > kTwoPi) phase_ -= kTwoPi;
        float v = static_cast<float>(std::sin(phase_));
        if (bright > 0)
            v += bright *
                 static_cast<float>(std::sin(3 * phase_) / 3 + std::sin(5 * phase_) / 5 + std::sin(7 * phase_) / 7);
        return v;
    }

private:
    double phase_ = 0;
};

// A one-pole low-pass filter.
class LowPass {
public:
    float next(float in, double cutoffHz) {
        const float a = static_cast<float>(1.0 - std::exp(-kTwoPi * cutoffHz / kSampleRate));
        out_ += a * (in - out_);
        return out_;
    }

private:
    float out_ = 0;
};

inline AudioClip makeClip(const char* name, double seconds) {
    AudioClip c;
    c.name = name;
    c.sampleRate = kSampleRate;
    c.samples.resize(static_cast<size_t>(seconds * kSampleRate));
    return c;
}

inline double secondsAt(size_t i) { return static_cast<double>(i) / kSampleRate; }

// Rises over `attack` seconds, then falls off exponentially with time constant `decay`.
inline float envelope(double t, double attack, double decay) {
    const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    return static_cast<float>(rise * std::exp(-std::max(0.0, t - attack) / decay));
}

// Fades the last `seconds` to silence so no clip ends on a click.
inline void fadeOut(AudioClip& c, double seconds) {
    const size_t n = std::min(c.samples.size(), static_cast<size_t>(seconds * kSampleRate));
    for (size_t i = 0; i < n; ++i) c.samples[c.samples.size() - 1 - i] *= static_cast<float>(i) / n;
}

// Scales to the given peak.
inline void normalise(AudioClip& c, float peak) {
    float max = 0;
    for (float s : c.samples) max = std::max(max, std::abs(s));
    if (max > 0)
        for (float& s : c.samples) s *= peak / max;
}

} // namespace rr::synth
