/*
 * Turns a pointer drag and four named keys into one clamped two-axis value. The press handler only
 * records positions; axis() works out the sum anew at each call, so no per-frame update is needed.
 */
#include "kit/input/TouchPad.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/RectTransform.h"

namespace rr {

void TouchPad::describe(TypeInfo<TouchPad>& t) {
    t.field("padName", &TouchPad::padName)
        .field("range", &TouchPad::range)
        .field("leftKey", &TouchPad::leftKey)
        .field("rightKey", &TouchPad::rightKey)
        .field("upKey", &TouchPad::upKey)
        .field("downKey", &TouchPad::downKey);
}

void TouchPad::onPointerDown(const ui::PointerEvent& e) {
    dragging_ = true;
    start_ = current_ = e.position;
}

float TouchPad::keyAxis(const std::string& negative, const std::string& positive) const {
    const Input* input = world().module<Input>();
    if (!input) return 0;
    auto held = [input](const std::string& name) {
        auto k = keyFromName(name);
        return k && input->getKey(*k) ? 1.0f : 0.0f;
    };
    // Both keys held cancel to 0, and a name that keyFromName() does not know counts as not held.
    return held(positive) - held(negative);
}

Vec2 TouchPad::axis() const {
    Vec2 a{keyAxis(leftKey, rightKey), keyAxis(downKey, upKey)};
    if (dragging_) {
        const auto* rt = gameObject().getComponent<ui::RectTransform>();
        // With range 100 and scale 2, a 200-pixel drag gives a full 1; the floor keeps a zero
        // range from dividing by zero.
        const float pixels = std::max(range * (rt ? rt->scale() : 1.0f), 1e-3f);
        // Screen y grows down; the axis grows up.
        a += Vec2(current_.x - start_.x, start_.y - current_.y) / pixels;
    }
    return glm::clamp(a, Vec2(-1), Vec2(1));
}

} // namespace rr
