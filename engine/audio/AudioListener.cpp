#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/core/World.h"

namespace rr {

float AudioListener::volume(World& world) { return world.classWide<Settings>().volume; }

void AudioListener::setVolume(World& world, float volume) {
    world.classWide<Settings>().volume = std::clamp(volume, 0.0f, 1.0f);
}

} // namespace rr
