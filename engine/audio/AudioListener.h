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

    // The player's own levels, 0 ... 1, on top of the master volume above (which the game
    // turns to 0 while paused): everything, the music sources, all other sources.
    struct Levels {
        float master = 1;
        float music = 1;
        float effects = 1;
    };
    static Levels levels(World& world);
    static void setLevels(World& world, Levels levels);

private:
    struct Settings {
        float volume = 1;
        Levels levels;
    };
};

} // namespace rr
