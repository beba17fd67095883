/*
 * Works in two stages that share currentVelocity: the physics step smooths the body's horizontal
 * velocity into it, and the late update reduces it to a direction and places the camera behind the
 * target along it. prevVelocity keeps the smoothed value with its length, so that reduction does
 * not feed back into the smoothing. The speed behind the view and the distance comes straight from
 * the body, unsmoothed and with its vertical part.
 */
#include "game/camera/CarCamera.h"

#include <algorithm>

#include "engine/core/DrawnPose.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

namespace {
constexpr float kTopSpeed = 70;  // m/s at which the view is widest and closest
constexpr float kSlowFieldOfView = 55, kFastFieldOfView = 72;
constexpr float kSlowDistance = 17.5f, kFastDistance = 16.5f;
} // namespace

void CarCamera::describe(TypeInfo<CarCamera>& t) {
    t.field("target", &CarCamera::target)
        .field("height", &CarCamera::height)
        .field("positionDamping", &CarCamera::positionDamping)
        .field("velocityDamping", &CarCamera::velocityDamping)
        .field("distance", &CarCamera::distance)
        .field("ignoreLayers", &CarCamera::ignoreLayers);
}

Rigidbody* CarCamera::targetBody() const { return target ? target->root().gameObject().getComponent<Rigidbody>() : nullptr; }

// Inverts the mask into the layers the ray may hit; the default of -1 gives 0, which turns the
// obstacle ray off.
void CarCamera::start() { raycastLayers = ~ignoreLayers; }

void CarCamera::fixedUpdate() {
    const Rigidbody* body = targetBody();
    if (!body) return;
    const Vec3 v = body->velocity();
    // Clamped so that a large damping cannot overshoot; 13 with a 0.02 s step closes 26% of the
    // gap.
    const float t = std::clamp(velocityDamping * world().time().fixedDeltaTime, 0.0f, 1.0f);
    prevVelocity.x += (v.x - prevVelocity.x) * t;
    prevVelocity.z += (v.z - prevVelocity.z) * t;
    prevVelocity.y = 0;
    currentVelocity = prevVelocity;
}

void CarCamera::lateUpdate() {
    if (!target) return;
    const Rigidbody* body = targetBody();
    const float speed = body ? glm::length(body->velocity()) : 0.0f;
    // At 35 m/s this is 0.5, hence a field of view of 63.5 and a distance of 17.
    const float s = std::clamp(speed / kTopSpeed, 0.0f, 1.0f);
    if (auto* cam = gameObject().getComponent<Camera>()) cam->fieldOfView = kSlowFieldOfView + (kFastFieldOfView - kSlowFieldOfView) * s;
    const float dist = kSlowDistance + (kFastDistance - kSlowDistance) * s;

    const float len = glm::length(currentVelocity);
    // Dividing by a zero length would give no direction; the zero vector puts the camera on the
    // pivot and skips the ray below.
    currentVelocity = len > 0 ? currentVelocity / len : Vec3(0);
    const Vec3 dir = currentVelocity;
    const Vec3 pivot = drawnPose(*target).position + axis::up * height;  // where the target is drawn
    const Vec3 desired{pivot.x - dir.x * dist, pivot.y, pivot.z - dir.z * dist};

    Vec3 at = desired;
    const PhysicsWorld* physics = world().module<PhysicsWorld>();
    if (physics && raycastLayers != 0 && desired != pivot) {
        if (const auto hit = physics->raycast(pivot, desired - pivot, dist, static_cast<uint32_t>(raycastLayers)))
            at = hit->point;
    }
    transform().setPosition(at);
    transform().lookAt(pivot);  // keeps its rotation while it sits at the pivot
}

} // namespace rr
