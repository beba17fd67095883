/*
 * Places the camera on a line behind its target in a fixed order: input changes yaw and pitch,
 * these give the view direction, rays along it give the free distance, and the stored distance
 * follows that. A negative stored distance means none is known yet, so the next frame takes the
 * free one directly.
 */
#include "kit/character/ThirdPersonCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/TypeInfo.h"
#include "kit/input/VirtualInput.h"

namespace rr {

void ThirdPersonCamera::describe(TypeInfo<ThirdPersonCamera>& t) {
    using C = ThirdPersonCamera;
    t.field("target", &C::target)
        .field("distance", &C::distance)
        .field("minDistance", &C::minDistance)
        .field("pivotHeight", &C::pivotHeight)
        .field("yaw", &C::yaw)
        .field("pitch", &C::pitch)
        .field("minPitch", &C::minPitch)
        .field("maxPitch", &C::maxPitch)
        .field("mouseSensitivity", &C::mouseSensitivity)
        .field("stickSpeed", &C::stickSpeed)
        .field("wallMargin", &C::wallMargin)
        .field("returnSpeed", &C::returnSpeed)
        .field("padName", &C::padName);
}

void ThirdPersonCamera::setTarget(Transform* t) {
    target = Ref<Transform>(t);
    // Only the heading is taken over: pitch stays, and null leaves the yaw as it was.
    if (t) yaw = t->eulerAngles().y;
    current_ = -1;  // start from wherever is clear
}

void ThirdPersonCamera::orbit(float dt) {
    World& w = world();
    Vec2 turn = VirtualInput::getAxis(w, padName) * (stickSpeed * dt);
    turn.y = -turn.y;  // pushing the pad up looks up
    if (const Input* in = w.module<Input>()) {
        const Vec2 pointer = in->pointerPosition();
        if (in->getPointerButton(PointerButton::Right)) {
            // The first frame of a drag only records the pointer, so movement made before the
            // press does not turn the view.
            if (dragging_) turn += (pointer - lastPointer_) * mouseSensitivity;
            dragging_ = true;
        } else {
            dragging_ = false;
        }
        lastPointer_ = pointer;
        turn.x += in->gamepadAxis(GamepadAxis::RightX) * stickSpeed * dt;
        turn.y += in->gamepadAxis(GamepadAxis::RightY) * stickSpeed * dt;
    }
    yaw = wrapDegrees(yaw + turn.x);
    pitch = std::clamp(pitch + turn.y, minPitch, maxPitch);
}

float ThirdPersonCamera::clearDistance(const Vec3& pivot, const Vec3& back) const {
    const PhysicsWorld* physics = world().module<PhysicsWorld>();
    if (!physics) return distance;
    float clear = distance;
    // The centre ray and four beside it, so a wall's edge does not slip between the camera's
    // near plane and the ray.
    const Vec3 side = glm::normalize(glm::cross(back, Vec3(0, 1, 0)) + Vec3(1e-4f, 0, 0));
    const Vec3 up = glm::cross(side, back);
    const Vec3 offsets[] = {Vec3(0), side * 0.2f, -side * 0.2f, up * 0.2f, -up * 0.2f};
    for (const Vec3& offset : offsets) {
        // The ray looks a margin further than the camera goes: at 4.5 and 0.3, a wall at 4.6 is
        // still found and gives 4.3.
        for (const RaycastHit& hit : physics->raycastAll(pivot + offset, back, distance + wallMargin)) {
            const Transform& hitObject = hit.collider->transform();
            // The target's own colliders and those below it are passed over, or the camera would
            // be pulled in by the character itself.
            if (target && (&hitObject == target.get() || hitObject.isChildOf(*target))) continue;
            clear = std::min(clear, hit.distance - wallMargin);
            // The first hit that counts ends this ray, which relies on the hits coming nearest
            // first.
            break;
        }
    }
    // The minimum wins even when a wall is nearer than that.
    return std::max(clear, minDistance);
}

void ThirdPersonCamera::lateUpdate() {
    if (!target) return;
    // Unscaled time keeps the camera turning at its usual rate while the game runs slowed or
    // stopped.
    const float dt = world().time().unscaledDeltaTime;
    orbit(dt);
    const Vec3 pivot = target->position() + Vec3(0, pivotHeight, 0);
    const Quat view = fromEuler({pitch, yaw, 0});
    // The view looks along +Z, so behind it is -Z turned by the same rotation.
    const Vec3 back = view * Vec3(0, 0, -1);
    const float clear = clearDistance(pivot, back);
    // In at once (never through the wall), out gently.
    current_ = current_ < 0 || clear < current_ ? clear : std::min(clear, current_ + returnSpeed * dt);
    transform().setPositionAndRotation(pivot + back * current_, view);
}

} // namespace rr
