#pragma once
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;
class GameControllerScript;

// In the expert mode, notes in the log when the player's bike stays tilted past 60 degrees on
// its roll or pitch axis for more than 4 s in all (both axes tilted count twice), once for
// each stretch it stays tilted.
class truckflip : public Behaviour {
public:
    static void describe(TypeInfo<truckflip>& t);

    float resetTime = 0;
    Ref<GameControllerScript> gameManager;
    Ref<GameObject> gameController;
    Ref<GameObject> player;
    bool playerRotationCheckActivate = false;

    void start() override;
    void update() override;
    void instantiation();

private:
    // Adds the frame to resetTime when `degrees` is past 60 either way; true when it was.
    bool countTilt(float degrees, float dt);
    bool reported_ = false;
};

} // namespace rr
