#pragma once
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;
class CharacterController;

// A test of the character controller's touch reports: while the left button is held it puts
// its object at (10, 10, 10), moves the controller by nothing and logs the name of every
// object the controller reports touching.
class CharacterControllerCollCheck : public Behaviour {
public:
    static void describe(TypeInfo<CharacterControllerCollCheck>& t);

    Ref<CharacterController> charControl;
    float gravity = 5;  // not read

    void awake() override;
    void update() override;
};

} // namespace rr
