#pragma once
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;
class BikeController;
class GameControllerScript;

// A track section's start: from here on the player's wheels grip with `stiffnessValue`. It
// fires once; its object is gone a second after the bike enters. A section's end, with
// `restoreGrip` set, gives the bike back the grip it had before the level's first section
// changed it (each bike its own: 1.3 for one, 1 for another).
class changeBikeControls : public Behaviour {
public:
    // The grip a bike had before a section first changed it, class-wide.
    struct Shared {
        Ref<BikeController> bike;
        float grip = 1;
    };

    static void describe(TypeInfo<changeBikeControls>& t);

    Ref<GameControllerScript> gameManager;
    Ref<BikeController> bikeController;
    float stiffnessValue = 3;
    bool restoreGrip = false;

    void awake() override;
    void onTriggerEnter(Collider& other) override;

private:
    bool fired_ = false;
};

} // namespace rr
