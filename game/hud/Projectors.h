#pragma once
// Markers held high over what the player looks for: one follows the player's bike, one stands
// over an objective and pulses.
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;

// Keeps its object 250 m above the player, turned over (pitch + 180) and heading with the
// player, moving to the player's place every 0.2 s from the first followPlayer(player) on.
class ProjectorScript : public Behaviour {
public:
    static void describe(TypeInfo<ProjectorScript>& t);

    Ref<Transform> targetTransform;

    // Starts following `player`: the marker jumps 250 m above it and follows at once and every
    // 0.2 s after. Each call adds another repetition.
    void followPlayer(GameObject* player);
    // One move: to the target's x and z at the marker's own height, turned with the target.
    void followPlayer();
};

// Stands over `objectiveTransform` at its own height and pulses: its width grows by 2 every
// physics step for a second, shrinks for the next, and so on, from 150.
class ObjectiveProjectorScript : public Behaviour {
public:
    static void describe(TypeInfo<ObjectiveProjectorScript>& t);

    Ref<Transform> objectiveTransform;
    bool up = true;
    float counter = 150;

    void start() override;
    void fixedUpdate() override;
    void changeSize();
};

} // namespace rr
