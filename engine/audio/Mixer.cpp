/*
 * Turns a list of voices into one interleaved buffer: mix() resamples each voice, adds it in at
 * its gain, drops those that ran out and hands the sum to limit(). One mutex guards the voice list
 * and is held for a whole buffer, so play, set and stop wait for a running mix. The master and bus
 * volumes are atomics read outside that scheme, once per voice or buffer, so a change is heard
 * from a later buffer.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace rr {

Mixer::VoiceId Mixer::play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop, double offset,
                           Bus bus) {
    // 0 is free to mean "no voice" because next_ starts at 1.
    if (!clip || clip->samples.empty()) return 0;
    std::lock_guard lock(mutex_);
    const VoiceId id = next_++;
    // Seconds become a sample index: 0.5 at 44100 Hz is 22050. This has to be worked out before
    // clip is moved from below.
    const double start = std::clamp(offset * clip->sampleRate, 0.0, static_cast<double>(clip->samples.size()));
    voices_.push_back({id, std::move(clip), start, volume, pitch, loop, bus});
    return id;
}

void Mixer::set(VoiceId id, float volume, float pitch, bool loop) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.id == id) {
            v.volume = volume;
            v.pitch = pitch;
            v.loop = loop;
        }
}

void Mixer::stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void Mixer::stopAll() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

int Mixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

void Mixer::mix(float* out, int frames, int channels, int rate) {
    std::fill(out, out + static_cast<size_t>(frames) * channels, 0.0f);
    const float master = master_.load(std::memory_order_relaxed);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        const std::vector<float>& s = v.clip->samples;
        const double size = static_cast<double>(s.size());
        // Clip samples per output frame: a 44100 Hz clip on a 48000 Hz device moves 0.91875 at
        // pitch 1. A negative step would take the position below 0, outside the samples.
        const double step = std::max(0.0, static_cast<double>(v.pitch) * v.clip->sampleRate / rate);
        const float gain = v.volume * master * buses_[static_cast<size_t>(v.bus)].load(std::memory_order_relaxed);
        for (int f = 0; f < frames && v.position < size; ++f) {
            // Linear interpolation between neighbouring samples; a loop wraps to its start.
            const auto i = static_cast<size_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(i));
            // The last sample of a clip that does not loop has no neighbour and is blended with
            // itself.
            const size_t j = i + 1 < s.size() ? i + 1 : (v.loop ? 0 : i);
            const float sample = (s[i] + (s[j] - s[i]) * frac) * gain;
            for (int c = 0; c < channels; ++c) out[f * channels + c] += sample;
            v.position += step;
            // fmod keeps the fraction, so the loop stays in time, and copes with a step longer
            // than the clip.
            if (v.loop && v.position >= size) v.position = std::fmod(v.position, size);
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return v.position >= static_cast<double>(v.clip->samples.size()); });
    limit(out, frames, channels, rate);
}

void Mixer::limit(float* out, int frames, int channels, int rate) {
    // Recovers from full reduction in about a quarter of a second.
    const float release = 1.0f - std::exp(-1.0f / (0.08f * static_cast<float>(std::max(rate, 1))));
    for (int f = 0; f < frames; ++f) {
        float* frame = out + static_cast<size_t>(f) * channels;
        float peak = 0;
        for (int c = 0; c < channels; ++c) peak = std::max(peak, std::abs(frame[c]));
        if (!std::isfinite(peak)) {
            std::fill(frame, frame + channels, 0.0f);
            continue;
        }
        // Back up slowly, down at once to what this frame needs.
        limiterGain_ += (1.0f - limiterGain_) * release;
        // A peak of 1.96 sets the gain to 0.5, which puts this frame exactly at the ceiling.
        if (peak * limiterGain_ > kCeiling) limiterGain_ = kCeiling / peak;
        // The clamp catches what rounding in the gain may leave above the ceiling.
        for (int c = 0; c < channels; ++c) frame[c] = std::clamp(frame[c] * limiterGain_, -kCeiling, kCeiling);
    }
}

} // namespace rr
