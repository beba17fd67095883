#pragma once
// The player's three volumes, kept in the preferences store as whole percentages (a key not
// yet written means full volume) and handed to the audio listener.

namespace rr {

class World;

namespace volume {

enum class Channel { Master, Music, Effects };

inline constexpr const char* kMasterKey = "MasterVolume";
inline constexpr const char* kMusicKey = "MusicVolume";
inline constexpr const char* kEffectsKey = "EffectsVolume";

const char* key(Channel channel);
// 0 ... 100.
int stored(World& world, Channel channel);
// Stores the percentage (clamped to 0 ... 100) and applies every volume.
void store(World& world, Channel channel, int percent);
// Hands the stored volumes to the audio listener.
void applyStored(World& world);

} // namespace volume
} // namespace rr
