/*
 * Keeps the master volume and the player's levels in one Settings object per world, limiting them
 * as they are set.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace rr {

float AudioListener::volume(World& world) { return world.classWide<Settings>().volume; }

void AudioListener::setVolume(World& world, float volume) {
    world.classWide<Settings>().volume = std::clamp(volume, 0.0f, 1.0f);
}

AudioListener::Levels AudioListener::levels(World& world) { return world.classWide<Settings>().levels; }

void AudioListener::setLevels(World& world, Levels levels) {
    // NaN fails both of clamp's comparisons and would be stored as is, so a non-finite level
    // becomes 1.
    auto unit = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f; };
    world.classWide<Settings>().levels = {unit(levels.master), unit(levels.music), unit(levels.effects)};
}

} // namespace rr
