/*
 * Opens an SDL audio device whose callback pulls samples from the mixer, and hands the world's
 * volume settings to that mixer at the end of each frame.
 */
#include "engine/audio/AudioModule.h"

#include <SDL.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace rr {

namespace {

// The format asked for; SDL converts to whatever the device wants.
constexpr int kRate = 44100;
constexpr int kChannels = 2;

// Runs on SDL's audio thread.
void feed(void* mixer, Uint8* stream, int bytes) {
    // A frame is one float per channel, so 8192 bytes / 4 / 2 makes 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(float)) / kChannels;
    static_cast<Mixer*>(mixer)->mix(reinterpret_cast<float*>(stream), frames, kChannels, kRate);
}

} // namespace

AudioModule::AudioModule(World& world) : world_(world) {
    if (open()) return;
    world_.log().write("Audio: no device (" + std::string(SDL_GetError()) + "), trying the dummy driver");
    // SDL picks its driver when the audio subsystem starts; the failed open has given its hold
    // back, so the next one can start with this hint.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (!open()) world_.log().write("Audio: no device (" + std::string(SDL_GetError()) + "), running silent");
}

AudioModule::~AudioModule() {
    // Without a device, open has already given the subsystem back, and a second quit would
    // unbalance SDL's count.
    if (!device_) return;
    // Closing ends the callbacks before mixer_, which they use, is destroyed.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioModule::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 1024;
    want.callback = feed;
    want.userdata = &mixer_;
    // The last 0 allows no change of format, so feed can rely on kRate, kChannels and float
    // samples.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!device_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    driver_ = SDL_GetCurrentAudioDriver();
    // SDL opens a device paused; the callback gets going only after this.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioModule::endOfFrame() {
    const AudioListener::Levels levels = AudioListener::levels(world_);
    // The two multiply, so 0.5 and 0.5 give 0.25, and a game volume of 0 silences everything
    // whatever the player's level.
    mixer_.setMasterVolume(AudioListener::volume(world_) * levels.master);
    mixer_.setBusVolume(Mixer::Bus::Music, levels.music);
    mixer_.setBusVolume(Mixer::Bus::Effects, levels.effects);
}

} // namespace rr
