#pragma once
// What the bike package needs from the game, as small interfaces a game component implements
// next to Component, so that kit/ never sees game/.
#include "engine/core/World.h"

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

// The first component on an active object of the loaded scenes that implements I, or null.
// (dynamic_cast<Component*> of the result gives the component, for a Ref to it.)
template <class I>
I* findInterface(World& world) {
    for (Component* c : world.findObjectsOfType<Component>())
        if (auto* found = dynamic_cast<I*>(c)) return found;
    return nullptr;
}

} // namespace rr
