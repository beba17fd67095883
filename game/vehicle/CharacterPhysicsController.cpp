/*
 * Turns pointer and key input into a walk target, a facing direction, animator parameters and
 * vertical motion for one character. Clicks that hit the floor move the target or the attack
 * point, and the distance left to the target decides the "Idling" flag. Horizontal travel does not
 * happen here: the flag is what lets the animator's walk start and stop, and that walk carries the
 * body. Jump and gravity share verticalVelocity and move the controller directly. The steps of
 * update depend on their order, since later ones read the target, facing point and jump state set
 * by earlier ones.
 */
#include "game/vehicle/CharacterPhysicsController.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/Gui.h"

namespace rr {

namespace {

constexpr float kFloorRayLength = 500;
constexpr float kArrivedDistance = 0.5f;

// The unit direction from `from` to `to`; zero when they coincide.
Vec3 directionTo(const Vec3& from, const Vec3& to) {
    const Vec3 d = to - from;
    const float length = glm::length(d);
    return length > 1e-6f ? d / length : Vec3(0);
}

} // namespace

void CharacterPhysicsController::describe(TypeInfo<CharacterPhysicsController>& t) {
    using C = CharacterPhysicsController;
    t.field("floorPlane", &C::floorPlane)
        .field("WeaponState", &C::WeaponState)
        .field("wasAttacking", &C::wasAttacking)
        .field("rotateSpeed", &C::rotateSpeed)
        .field("movementTargetPosition", &C::movementTargetPosition)
        .field("attackPos", &C::attackPos)
        .field("lookAtPos", &C::lookAtPos)
        .field("gravity", &C::gravity)
        .field("jumping", &C::jumping)
        .field("grounded", &C::grounded)
        .field("verticalVelocity", &C::verticalVelocity)
        .field("rightButtonDown", &C::rightButtonDown);
}

void CharacterPhysicsController::awake() {
    animator = Ref<Animator>(gameObject().getComponentInChildren<Animator>(true));
    charcontroller = Ref<CharacterController>(gameObject().getComponentInChildren<CharacterController>(true));
    // Starting with the target on the spot keeps the distance at zero, so the character idles
    // until the first click.
    movementTargetPosition = transform().position();
}

bool CharacterPhysicsController::floorHit() {
    if (!floorPlane || !Camera::main(world())) return false;  // no camera, no pointer ray
    const Collider* floor = floorPlane->getComponent<Collider>();
    if (!floor) return false;
    // Only the floor's own collider is tested, so other objects between the camera and the floor
    // do not block a click.
    const auto h = floor->raycast(ray, kFloorRayLength);
    if (!h) return false;
    hit = *h;
    return true;
}

void CharacterPhysicsController::moveController(const Vec3& displacement) {
    if (!charcontroller) return;
    charcontroller->move(displacement);
    const auto& touched = charcontroller->lastHits();
    // The last touch of the move wins; a move that touches nothing leaves the earlier contact in
    // place.
    if (!touched.empty() && touched.back().collider) contact = Ref<GameObject>(&touched.back().collider->gameObject());
}

void CharacterPhysicsController::update() {
    World& w = world();
    const Input* input = w.module<Input>();
    if (!input) return;
    const float dt = w.time().deltaTime;
    if (const Camera* camera = Camera::main(w)) ray = camera->screenPointToRay(input->pointerPosition());
    const bool alt = input->getKey(Key::LeftAlt);
    Vec3 position = transform().position();

    // 1. Walk target.
    if (!alt && input->getPointerButton(PointerButton::Left) && floorHit()) {
        movementTargetPosition = hit.point;
        wasAttacking = false;
    }
    // 2. Keys typed this frame.
    for (int digit = 0; digit <= 8; ++digit)
        if (input->getKeyDown(static_cast<Key>(static_cast<int>(Key::Alpha0) + digit))) WeaponState = digit;
    if (animator) {
        const Key deaths[] = {Key::A, Key::B, Key::C};
        for (int i = 0; i < 3; ++i)
            if (input->getKeyDown(deaths[i])) animator->setInteger("Death", i + 1);
        if (input->getKeyDown(Key::N)) animator->setBool("NonCombat", true);
        if (input->getKeyDown(Key::P)) animator->setTrigger("Pain");
        // 3.
        animator->setInteger("WeaponState", WeaponState);
    }
    // 4. Attack: stop and face a point 20 units away towards the click, at the character's height.
    if (!alt && input->getPointerButton(PointerButton::Right) && !rightButtonDown && floorHit()) {
        // Bringing the target to the character drops the distance below kArrivedDistance, so step
        // 9 keeps "Idling" on instead of resuming the walk.
        movementTargetPosition = position;
        attackPos = {hit.point.x, position.y, hit.point.z};
        attackPos = position + directionTo(position, attackPos) * 20.0f;
        if (animator) {
            animator->setTrigger("Use");
            animator->setBool("Idling", true);
        }
        // Latched until the button is released, so holding it gives one attack and not one each
        // frame.
        rightButtonDown = true;
        wasAttacking = true;
    }
    // 5.
    if (!input->getPointerButton(PointerButton::Right) && rightButtonDown) rightButtonDown = false;
    // 6. Facing point.
    if (wasAttacking) {
        lookAtPos = attackPos;
    } else {
        lookAtPos = position + directionTo(position, movementTargetPosition) * 2.0f;
        lookAtPos.y = position.y;
    }
    // 7.
    movementTargetPosition.y = position.y;
    // 8. Turn; a point straight above, below or on the character gives no heading to turn to.
    const Vec3 facing = lookAtPos - position;
    if (glm::length(facing) > 1e-4f) {
        const Quat want = lookRotation(facing);
        // The share of the remaining turn grows with the frame time: at rotateSpeed 20 a 0.02 s
        // frame covers 0.4 of it, and from 0.05 s on the clamp makes it the whole turn and no
        // more.
        transform().setRotation(glm::slerp(transform().rotation(), want, std::clamp(dt * rotateSpeed, 0.0f, 1.0f)));
    }
    // 9.
    if (animator) animator->setBool("Idling", glm::length(position - movementTargetPosition) < kArrivedDistance);
    // 10. Jump, higher the further the point it jumps to.
    if (input->getKey(Key::Space) && !jumping) {
        if (floorHit()) {
            movementTargetPosition = hit.point;
            wasAttacking = false;
        }
        jumping = true;
        // A target 4 units away gives (4 + 1) * 3 = 15, and a jump on the spot still gets 3. If
        // the ray misses the floor, the previous target sets the distance.
        verticalVelocity = (glm::length(position - movementTargetPosition) + 1) * 3;
        moveController(axis::up * verticalVelocity * dt);
        position = transform().position();
    }
    // 11. Gravity.
    if (charcontroller && charcontroller->isGrounded()) {
        grounded = true;
        // Landing discards the fall speed gathered so far. Gravity is still added below, so a
        // grounded character keeps being pressed down a little: with gravity 50, about 0.02 units
        // in a 0.02 s frame.
        verticalVelocity = -0.5f * dt;
        jumping = false;
    } else {
        grounded = false;
    }
    verticalVelocity -= gravity * dt;
    moveController({0, verticalVelocity * dt, 0});
}

void CharacterPhysicsController::onGUI() { gui::label({10, 5, 1000, 20}, kHelp); }

} // namespace rr
