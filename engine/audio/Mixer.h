#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace rr {

// Mixes the playing voices into the device's buffer. The game thread starts, changes and
// stops voices; the device's thread calls mix. Every call is safe from either thread.
//
// Each voice plays on a bus (music or effects) with a volume of its own, under the master
// volume. The sum goes through a limiter: where voices pile up past full scale it turns the
// whole mix down at once and lets it back up over a fraction of a second, so the output never
// clips and quiet mixes pass untouched.
class Mixer {
public:
    using VoiceId = uint64_t;
    enum class Bus { Effects, Music };

    // Starts `clip` `offset` seconds in; the id stays valid until the voice is stopped or ends.
    VoiceId play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop, double offset = 0,
                 Bus bus = Bus::Effects);
    void set(VoiceId id, float volume, float pitch, bool loop);
    void stop(VoiceId id);
    void stopAll();
    void setMasterVolume(float volume) { master_.store(volume, std::memory_order_relaxed); }
    void setBusVolume(Bus bus, float volume) { buses_[static_cast<size_t>(bus)].store(volume, std::memory_order_relaxed); }
    int voiceCount() const;

    // Adds every voice into `out` (`frames` frames of `channels` interleaved floats at `rate`
    // Hz, overwritten) and moves the voices on; voices that run out end.
    void mix(float* out, int frames, int channels, int rate);

    // The limiter's ceiling: no output sample goes beyond it.
    static constexpr float kCeiling = 0.98f;

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        double position;  // in the clip's samples
        float volume;
        float pitch;
        bool loop;
        Bus bus;
    };

    void limit(float* out, int frames, int channels, int rate);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId next_ = 1;
    std::atomic<float> master_{1.0f};
    std::array<std::atomic<float>, 2> buses_{1.0f, 1.0f};
    float limiterGain_ = 1;  // the device's thread only
};

} // namespace rr
