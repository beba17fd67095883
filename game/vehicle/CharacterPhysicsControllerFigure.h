#pragma once
// The body and animation set of the test character that CharacterPhysicsController drives: a
// figure of the engine's shapes, the Animator's machine with the parameters the controller
// writes ("WeaponState", "Death", "NonCombat", "Idling", "Pain", "Use"), a pose for each
// state, the walk that carries the character forward by its own motion, and a weapon in hand
// for each weapon pose 1 to 8 (none in pose 0 or out of combat).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rr {

template <class T>
class TypeInfo;
class Animator;

class CharacterPhysicsControllerFigure : public Behaviour {
public:
    static void describe(TypeInfo<CharacterPhysicsControllerFigure>& t);

    Color suitColor{0.2f, 0.42f, 0.85f, 1};
    Color headColor{0.93f, 0.78f, 0.62f, 1};
    float walkSpeed = 2.5f;  // metres per second the walk carries the character
    float hipHeight = -0.05f;  // of the hips above the object's origin (the capsule's centre)

    void awake() override;
    void update() override;

private:
    void buildWeapons();

    Ref<Animator> animator_;
    std::vector<Ref<GameObject>> weapons_;  // one holder per weapon pose 1 ... 8
    int shownWeapon_ = -1;
};

} // namespace rr
