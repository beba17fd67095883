#pragma once
#include "engine/core/Component.h"

namespace rr {

class World;

// Hears the world's sounds; usually on the camera. The master volume is world-wide, as the
// listener is one per game.
class AudioListener : public Behaviour {
public:
    // 0 ... 1, 1 until set.
    static float volume(World& world);
    static void setVolume(World& world, float volume);

private:
    struct Settings {
        float volume = 1;
    };
};

} // namespace rr
