#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace rr {

// Mixes the playing voices into the device's buffer. The game thread starts, changes and
// stops voices; the device's thread calls mix. Every call is safe from either thread.
class Mixer {
public:
    using VoiceId = uint64_t;

    // Starts `clip` `offset` seconds in; the id stays valid until the voice is stopped or ends.
    VoiceId play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop, double offset = 0);
    void set(VoiceId id, float volume, float pitch, bool loop);
    void stop(VoiceId id);
    void stopAll();
    void setMasterVolume(float volume) { master_.store(volume, std::memory_order_relaxed); }
    int voiceCount() const;

    // Adds every voice into `out` (`frames` frames of `channels` interleaved floats at `rate`
    // Hz, overwritten) and moves the voices on; voices that run out end.
    void mix(float* out, int frames, int channels, int rate);

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        double position;  // in the clip's samples
        float volume;
        float pitch;
        bool loop;
    };

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId next_ = 1;
    std::atomic<float> master_{1.0f};
};

} // namespace rr
