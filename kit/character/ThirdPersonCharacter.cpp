/*
 * Turns player input or a scripted command into movement of a CharacterController. An update takes
 * one intent, turns the body towards it, sets the vertical speed from the previous move's ground
 * contact, moves, and then reads back the new contact, the speed covered and the last solid spot.
 * That spot is where a character that drops too far is put back.
 */
#include "kit/character/ThirdPersonCharacter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/TypeInfo.h"
#include "kit/input/VirtualInput.h"

namespace rr {

namespace {

// Downward speed kept while standing, so walking down a slope stays on it.
constexpr float kStickSpeed = 4;
constexpr float kStickDeadZone = 0.15f;

// Gives a unit heading on the ground plane, or zero when v is as good as vertical, which the
// caller has to handle.
Vec3 flat(const Vec3& v) {
    const Vec3 f{v.x, 0, v.z};
    const float length = glm::length(f);
    return length > 1e-5f ? f / length : Vec3(0);
}

// Values from 0.15 up pass unscaled, so the output jumps there from 0 to 0.15.
float stick(float value) { return std::fabs(value) < kStickDeadZone ? 0.0f : value; }

} // namespace

void ThirdPersonCharacter::describe(TypeInfo<ThirdPersonCharacter>& t) {
    using C = ThirdPersonCharacter;
    t.field("walkSpeed", &C::walkSpeed)
        .field("runSpeed", &C::runSpeed)
        .field("turnSpeed", &C::turnSpeed)
        .field("jumpSpeed", &C::jumpSpeed)
        .field("gravity", &C::gravity)
        .field("fallLimit", &C::fallLimit)
        .field("cameraTransform", &C::cameraTransform)
        .field("padName", &C::padName)
        .field("jumpButton", &C::jumpButton)
        .field("runButton", &C::runButton);
}

void ThirdPersonCharacter::awake() {
    controller_ = Ref<CharacterController>(gameObject().getComponent<CharacterController>());
    lastGround_ = transform().position();
}

void ThirdPersonCharacter::onEnable() {
    // Placed anew (a level start, getting off a bike): that is the ground to come back to.
    lastGround_ = transform().position();
    verticalVelocity_ = 0;
}

// Replaces the controls for one running update, so steady driving needs a call every frame. Height
// is dropped and longer vectors are cut to length 1; shorter ones stay and move slower, 0.5 being
// half speed.
void ThirdPersonCharacter::command(const Vec3& worldDirection, bool run, bool jump) {
    Vec3 d{worldDirection.x, 0, worldDirection.z};
    if (glm::length(d) > 1) d = glm::normalize(d);
    commanded_ = {d, run, jump};
    hasCommand_ = true;
}

// Without physics or a controller it answers true, as nothing can be checked. The ray reaches half
// the height plus a step and 0.1 down, and the character's own collider does not count.
bool ThirdPersonCharacter::standsOnSolid(const Vec3& at) const {
    const PhysicsWorld* physics = world().module<PhysicsWorld>();
    if (!physics || !controller_) return true;
    const float reach = controller_->height() / 2 + controller_->stepOffset() + 0.1f;
    for (const RaycastHit& hit : physics->raycastAll(at, {0, -1, 0}, reach))
        if (hit.collider != controller_.get()) return true;
    return false;
}

Vec3 ThirdPersonCharacter::headingForward() const {
    const Transform* view = cameraTransform.get();
    if (!view)
        if (Camera* c = Camera::main(const_cast<World&>(world()))) view = &c->transform();
    const Vec3 f = view ? flat(view->forward()) : Vec3(0);
    // A view looking straight up or down has no heading, so world +Z stands in.
    return glm::length(f) > 0 ? f : Vec3(0, 0, 1);
}

ThirdPersonCharacter::Intent ThirdPersonCharacter::readControls() {
    Intent intent;
    World& w = world();
    Vec2 push = VirtualInput::getAxis(w, padName);
    bool run = VirtualInput::getButton(w, runButton);
    bool jump = VirtualInput::getButtonDown(w, jumpButton);
    if (const Input* in = w.module<Input>()) {
        push.x += (in->getKey(Key::D) || in->getKey(Key::RightArrow) ? 1.0f : 0.0f) -
                  (in->getKey(Key::A) || in->getKey(Key::LeftArrow) ? 1.0f : 0.0f);
        push.y += (in->getKey(Key::W) || in->getKey(Key::UpArrow) ? 1.0f : 0.0f) -
                  (in->getKey(Key::S) || in->getKey(Key::DownArrow) ? 1.0f : 0.0f);
        // The stick's Y grows downwards.
        push.x += stick(in->gamepadAxis(GamepadAxis::LeftX));
        push.y -= stick(in->gamepadAxis(GamepadAxis::LeftY));
        run = run || in->getKey(Key::LeftShift) || in->getKey(Key::RightShift) ||
              in->getGamepadButton(GamepadButton::LeftShoulder);
        jump = jump || in->getKeyDown(Key::Space) || in->getGamepadButtonDown(GamepadButton::A);
    }
    // Capped after the sources are summed: W and D together give about 0.71 on both axes, not a
    // faster diagonal, while a half-pushed stick stays at half.
    if (glm::length(push) > 1) push = glm::normalize(push);
    const Vec3 forward = headingForward();
    const Vec3 right{forward.z, 0, -forward.x};  // +X right of +Z forward, about +Y up
    intent.direction = forward * push.y + right * push.x;
    intent.run = run;
    intent.jump = jump;
    return intent;
}

void ThirdPersonCharacter::update() {
    if (!controller_) return;
    World& w = world();
    const float dt = w.time().deltaTime;
    if (dt <= 0) return;
    const Intent intent = hasCommand_ ? commanded_ : readControls();
    // Cleared past the early returns, so a command given while time stands still waits for the
    // next running frame.
    hasCommand_ = false;

    const float push = glm::length(intent.direction);
    if (push > 1e-3f) {
        const Vec3 want = intent.direction / push;
        const float current = transform().eulerAngles().y;
        const float target = glm::degrees(std::atan2(want.x, want.z));
        // The wrapped difference takes the short way round: from 350 to 10 degrees is +20, not
        // -340.
        const float turn = std::clamp(wrapDegrees(target - current), -turnSpeed * dt, turnSpeed * dt);
        transform().setRotation(fromEuler({0, current + turn, 0}));
    }

    // The contact is that of the last move. A jump asked for in the air is dropped, not saved for
    // the landing.
    if (grounded_) {
        verticalVelocity_ = intent.jump ? jumpSpeed : -kStickSpeed;
    } else {
        verticalVelocity_ -= gravity * dt;
    }
    const Vec3 before = transform().position();
    const Vec3 move = intent.direction * ((intent.run ? runSpeed : walkSpeed) * dt) + Vec3(0, verticalVelocity_ * dt, 0);
    const int flags = controller_->move(move);
    grounded_ = (flags & kCollidedBelow) != 0;
    // Hitting a ceiling ends the rise, so the fall begins at once instead of waiting for gravity
    // to use the speed up.
    if ((flags & kCollidedAbove) && verticalVelocity_ > 0) verticalVelocity_ = 0;
    const Vec3 after = transform().position();
    // Measured from where the body really went, so walking straight into a wall reads as standing
    // still, and CharacterFigure's stride follows suit. It is taken before the reset below, whose
    // leap would otherwise count as speed.
    planarSpeed_ = glm::length(Vec2(after.x - before.x, after.z - before.z)) / dt;
    // Contact alone is not enough: on an edge with nothing solid under the centre, the earlier
    // spot is kept.
    if (grounded_ && standsOnSolid(after)) lastGround_ = after;
    else if (after.y < lastGround_.y - fallLimit) {
        transform().setPosition(lastGround_);
        verticalVelocity_ = 0;
    }
}

} // namespace rr
