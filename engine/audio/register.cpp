/*
 * Registers the audio components under the names that scene files use for them.
 */
#include "engine/audio/register.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Registry.h"

namespace rr {

void registerAudioTypes(Registry& registry) {
    registry.add<AudioSource>("AudioSource");
    registry.add<AudioListener>("AudioListener");
}

} // namespace rr
