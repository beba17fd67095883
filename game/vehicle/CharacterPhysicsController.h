#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace rr {

template <class T>
class TypeInfo;
class Animator;
class CharacterController;

// A mouse-and-keyboard character for a test scene: the left button walks it to the clicked
// point of `floorPlane`, the right button attacks towards one, Space jumps, "0" to "8" pick a
// weapon pose, "a", "b", "c" play the deaths, "n" leaves combat and "p" plays pain. It turns
// towards where it goes; the walking itself is the walk animation's own motion. Left Alt held
// keeps the buttons from walking and attacking.
class CharacterPhysicsController : public Behaviour {
public:
    static constexpr std::string_view kHelp = "LMB=move RMB=attack p=pain abc=deaths 12345678 0=change weapons";

    static void describe(TypeInfo<CharacterPhysicsController>& t);

    Ref<Animator> animator;
    Ref<GameObject> floorPlane;
    int WeaponState = 0;
    bool wasAttacking = false;
    float rotateSpeed = 20;
    Ref<CharacterController> charcontroller;
    Vec3 movementTargetPosition{0, 0, 0};
    Vec3 attackPos{0, 0, 0};
    Vec3 lookAtPos{0, 0, 0};
    float gravity = 50;
    bool jumping = false;
    bool grounded = false;
    Ref<GameObject> contact;
    float verticalVelocity = 0;
    RaycastHit hit;
    Ray ray;
    bool rightButtonDown = false;

    void awake() override;
    void update() override;
    void onGUI() override;

private:
    // Casts `ray` against the floor's collider; the hit goes into `hit`. Never without a camera.
    bool floorHit();
    void moveController(const Vec3& displacement);
};

} // namespace rr
