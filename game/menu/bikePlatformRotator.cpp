/*
 * Turns a target transform by player input. Each update takes the combined deflection from axis(),
 * scales it by frame time and speed, and applies it in the target's own space. Without a target,
 * update ends before any input is read.
 */
#include "game/menu/bikePlatformRotator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/TypeInfo.h"
#include "kit/input/TouchPad.h"

namespace rr {

namespace {
// A resting stick reads a little off centre; below this it counts as centred.
constexpr float kStickDeadZone = 0.2f;
} // namespace

void bikePlatformRotator::describe(TypeInfo<bikePlatformRotator>& t) {
    t.field("objectToRotate", &bikePlatformRotator::objectToRotate)
        .field("touchPadController", &bikePlatformRotator::touchPadController)
        .field("speed", &bikePlatformRotator::speed);
}

float bikePlatformRotator::axis() const {
    float a = 0;
    // A disabled or inactive pad adds nothing, so the stick alone then decides.
    if (const TouchPad* pad = touchPadController.get(); pad && pad->isActiveAndEnabled()) a += pad->axis().x;
    if (const Input* input = world().module<Input>()) {
        const float stick = input->gamepadAxis(GamepadAxis::RightX);
        if (std::abs(stick) > kStickDeadZone) a += stick;
    }
    // Pad and stick add up: 0.8 and 0.7 make 1.5, which is cut to 1.
    return std::clamp(a, -1.0f, 1.0f);
}

void bikePlatformRotator::update() {
    Transform* target = objectToRotate.get();
    if (!target) return;
    // At full deflection and speed 120, a 0.02 s frame turns 2.4 degrees.
    const float degrees = axis() * world().time().deltaTime * speed;
    if (degrees != 0) target->rotate(axis::up, degrees, Space::Self);
}

} // namespace rr
