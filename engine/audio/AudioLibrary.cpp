/*
 * Maps clip names to entries whose length is known at once and whose samples may come later. The
 * constructor declares every synth recipe; clip runs an entry's maker on the first request and
 * keeps the result for later callers, while add stores finished samples in place of whatever had
 * that name.
 */
#include "engine/audio/AudioLibrary.h"

#include "engine/audio/ClipSynth.h"
#include "engine/core/World.h"

namespace rr {

AudioLibrary::AudioLibrary() {
    for (const synth::ClipRecipe& r : synth::recipes()) declare(r.name, r.seconds, r.make);
}

AudioLibrary& AudioLibrary::of(World& world) { return world.classWide<AudioLibrary>(); }

void AudioLibrary::declare(std::string name, double seconds, Maker make) {
    // The cast drops a partial sample: at a rate of 1000, 0.0125 seconds would count as 12
    // samples, or 0.012.
    const double samples = static_cast<double>(static_cast<size_t>(seconds * synth::kSampleRate));
    clips_[std::move(name)] = Entry{samples / synth::kSampleRate, make, nullptr};
}

void AudioLibrary::add(AudioClip clip) {
    // Name and length are read before the clip is moved from.
    std::string name = clip.name;
    const double length = clip.length();
    clips_[std::move(name)] = Entry{length, nullptr, std::make_shared<const AudioClip>(std::move(clip))};
}

bool AudioLibrary::has(std::string_view name) const { return clips_.find(name) != clips_.end(); }

double AudioLibrary::length(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? 0.0 : it->second.length;
}

std::shared_ptr<const AudioClip> AudioLibrary::clip(std::string_view name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) return nullptr;
    Entry& e = it->second;
    if (!e.clip && e.make) e.clip = std::make_shared<const AudioClip>(e.make());
    return e.clip;
}

std::vector<std::string> AudioLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, e] : clips_) out.push_back(name);
    return out;
}

int AudioLibrary::builtCount() const {
    int n = 0;
    // Clips given to add count too, as they hold their samples from the start.
    for (const auto& [name, e] : clips_) n += e.clip != nullptr;
    return n;
}

} // namespace rr
