#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace rr {

class World;

// The clips a world's sources play, by name: the game's synthesized sounds "engine", "click",
// "coin", "jump", "win", "lose", "explosion", "horn", "crash", "whoosh", "button" and the
// music loop "music". A clip is synthesized the first time something is to be heard from it;
// its length is known before, so a run without a sound device (a headless run) keeps every
// source's timing and never synthesizes. Main thread only; the clips themselves are shared
// with the mixer.
class AudioLibrary {
public:
    using Maker = AudioClip (*)();

    AudioLibrary();

    // The world's library (one per world, kept across scene loads).
    static AudioLibrary& of(World& world);

    // A clip `make` builds when first asked for; `seconds` is the length it asks makeClip for.
    void declare(std::string name, double seconds, Maker make);
    // Adds or replaces a ready clip under its name.
    void add(AudioClip clip);
    bool has(std::string_view name) const;
    // Seconds at pitch 1, without building the clip; 0 when no clip has that name.
    double length(std::string_view name) const;
    // The samples, built now if need be; null when no clip has that name.
    std::shared_ptr<const AudioClip> clip(std::string_view name);
    std::vector<std::string> names() const;
    // How many clips have been built so far.
    int builtCount() const;

private:
    struct Entry {
        double length = 0;
        Maker make = nullptr;
        std::shared_ptr<const AudioClip> clip;
    };
    std::map<std::string, Entry, std::less<>> clips_;
};

} // namespace rr
