#include "engine/audio/AudioLibrary.h"

#include "engine/audio/ClipSynth.h"
#include "engine/core/World.h"

namespace rr {

AudioLibrary::AudioLibrary() {
    for (auto make : {synth::engineLoop, synth::click, synth::coin, synth::jump, synth::winFanfare, synth::loseJingle,
                      synth::explosion, synth::horn, synth::crash, synth::whoosh, synth::button})
        add(make());
}

AudioLibrary& AudioLibrary::of(World& world) { return world.classWide<AudioLibrary>(); }

std::shared_ptr<const AudioClip> AudioLibrary::clip(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

void AudioLibrary::add(AudioClip clip) {
    std::string name = clip.name;
    clips_[std::move(name)] = std::make_shared<const AudioClip>(std::move(clip));
}

std::vector<std::string> AudioLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, c] : clips_) out.push_back(name);
    return out;
}

} // namespace rr
