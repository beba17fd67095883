/*
 * Reads and writes volumes as percentages in the preferences, and passes all three on as fractions
 * from 0 to 1 after each change.
 */
#include "game/hud/VolumeSettings.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/World.h"

namespace rr::volume {

const char* key(Channel channel) {
    switch (channel) {
    case Channel::Music: return kMusicKey;
    case Channel::Effects: return kEffectsKey;
    default: return kMasterKey;
    }
}

int stored(World& world, Channel channel) {
    const PrefsStore& prefs = world.prefs();
    const char* k = key(channel);
    // Clamped on reading too, so a stored 130 counts as 100.
    return prefs.hasKey(k) ? std::clamp(prefs.getInt(k), 0, 100) : 100;
}

void store(World& world, Channel channel, int percent) {
    world.prefs().setInt(key(channel), std::clamp(percent, 0, 100));
    applyStored(world);
}

void applyStored(World& world) {
    // A stored 70 becomes 0.7; the levels go out in the order master, music, effects.
    auto unit = [&](Channel c) { return static_cast<float>(stored(world, c)) / 100.0f; };
    AudioListener::setLevels(world, {unit(Channel::Master), unit(Channel::Music), unit(Channel::Effects)});
}

} // namespace rr::volume
