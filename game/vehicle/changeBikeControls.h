#pragma once
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;
class BikeController;
class GameControllerScript;

// A track section's start: from here on the player's wheels grip with `stiffnessValue`. It
// fires once; its object is gone a second after the bike enters.
class changeBikeControls : public Behaviour {
public:
    static void describe(TypeInfo<changeBikeControls>& t);

    Ref<GameControllerScript> gameManager;
    Ref<BikeController> bikeController;
    float stiffnessValue = 3;

    void awake() override;
    void onTriggerEnter(Collider& other) override;

private:
    bool fired_ = false;
};

} // namespace rr
