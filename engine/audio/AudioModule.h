#pragma once
#include <cstdint>
#include <string>

#include "engine/audio/Mixer.h"
#include "engine/core/WorldModule.h"

namespace rr {

class World;

// The sound device of a windowed run: a mixer fed to an SDL audio device. Sources keep their
// own state in game time and only tell the mixer what to play, so they behave the same with a
// silent device, or with no module at all (headless runs add none).
class AudioModule : public WorldModule {
public:
    // Opens the default device; when that fails, SDL's "dummy" driver (silent, in real time).
    // When both fail the module runs without a device and logs why.
    explicit AudioModule(World& world);
    ~AudioModule() override;
    AudioModule(const AudioModule&) = delete;
    AudioModule& operator=(const AudioModule&) = delete;

    void endOfFrame() override;

    Mixer& mixer() { return mixer_; }
    bool hasDevice() const { return device_ != 0; }
    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy"), empty without a device.
    const std::string& driver() const { return driver_; }

private:
    bool open();

    World& world_;
    Mixer mixer_;
    uint32_t device_ = 0;
    std::string driver_;
};

} // namespace rr
