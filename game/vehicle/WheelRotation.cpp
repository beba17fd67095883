/*
 * Samples the speed of the navigation agent above this object on a timer and turns each child by
 * that number every frame.
 */
#include "game/vehicle/WheelRotation.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

namespace {
constexpr float kSpeedPeriod = 2;  // seconds between speed readings, and before the first
}

void WheelRotation::describe(TypeInfo<WheelRotation>& t) {
    t.field("speed", &WheelRotation::speed);
    t.method("UpdateSpeed", &WheelRotation::UpdateSpeed);
}

void WheelRotation::start() { invokeRepeating(&WheelRotation::UpdateSpeed, kSpeedPeriod, kSpeedPeriod); }

void WheelRotation::UpdateSpeed() {
    if (const NavMeshAgent* agent = gameObject().getComponentInParent<NavMeshAgent>())
        speed = glm::length(agent->velocity());
}

void WheelRotation::update() {
    // The turn is per frame: a speed of 6 gives 6 degrees a frame, or 360 degrees a second at 60
    // frames a second.
    for (Transform* wheel : transform().children()) wheel->rotate(Vec3(speed, 0, 0));
}

} // namespace rr
