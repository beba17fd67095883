#pragma once
// What the bike package needs from the game, as small interfaces a game component implements
// next to Component, so that kit/ never sees game/. The bike finds them with findInterface
// (engine/core/InterfaceRef.h).

namespace rr {

// The level being played.
class BikeLevel {
public:
    virtual ~BikeLevel() = default;
    virtual void gameOver() = 0;
    // Crashes the bike may take before the next one ends the level.
    virtual int crashesThreshold() const = 0;
};

// Puts a crashed bike back on the course.
class BikeResetter {
public:
    virtual ~BikeResetter() = default;
    virtual void ResetCar() = 0;
};

} // namespace rr
