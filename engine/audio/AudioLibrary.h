#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace rr {

class World;

// The clips a world's sources play, by name. Built on first use with the game's synthesized
// sounds: "engine", "click", "coin", "jump", "win", "lose", "explosion", "horn", "crash",
// "whoosh", "button". Main thread only; the clips themselves are shared with the mixer.
class AudioLibrary {
public:
    AudioLibrary();

    // The world's library (one per world, kept across scene loads).
    static AudioLibrary& of(World& world);

    // Null when no clip has that name.
    std::shared_ptr<const AudioClip> clip(std::string_view name) const;
    // Adds or replaces a clip under its name.
    void add(AudioClip clip);
    std::vector<std::string> names() const;

private:
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

} // namespace rr
