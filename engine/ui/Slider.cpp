/*
 * Keeps a slider's value, its listeners and the anchors of its fill and handle in step. A press or
 * drag becomes a fraction of the travel area, then a value for setValue, which fits it to the
 * range, moves the anchors and notifies only on a change. The anchors show on the screen at the
 * next layout, and the pointer is measured against the rectangles of the last one.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/scene/TypeInfo.h"

namespace rr::ui {

void Slider::describe(TypeInfo<Slider>& t) {
    t.inherit<Selectable>()
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("value", &Slider::value_)
        .field("direction", &Slider::direction)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("onValueChanged", &Slider::onValueChanged);
    t.method("setValue", &Slider::setValue);
}

float Slider::fit(float v) const {
    // minValue may be the larger one, while std::clamp needs its bounds in order.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A reversed one works: from 10 to 0, the value 7 gives
    // -3 / -10 = 0.3.
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setValueWithoutNotify(float v) {
    value_ = fit(v);
    placeFillAndHandle();
}

void Slider::setValue(float v) {
    const float old = value_;
    setValueWithoutNotify(v);
    // Compares fitted values, so with wholeNumbers a drag from 1.2 to 1.4 stays at 1 and tells no
    // one.
    if (value_ == old) return;
    onValueChanged.invoke(world());
    // Iterates over a copy, so a listener may add or remove listeners while it runs.
    auto listeners = listeners_;
    for (auto& l : listeners) l(value_);
}

// Fits a value that was set through its field and places the parts to match, without notifying.
void Slider::onEnable() { setValueWithoutNotify(value_); }

void Slider::onPointerDown(const PointerEvent& e) {
    Selectable::onPointerDown(e);
    followPointer(e.position);
}

void Slider::onDrag(const PointerEvent& e) { followPointer(e.position); }

void Slider::followPointer(Vec2 position) {
    if (!interactable) return;
    // The handle travels across its parent's rectangle; without a handle, the fill's parent's,
    // else the slider's own.
    const RectTransform* area = gameObject().getComponent<RectTransform>();
    // The first part that is set decides, handle before fill; if its parent has no RectTransform,
    // the slider's own area stays.
    for (const Ref<RectTransform>& part : {handleRect, fillRect}) {
        if (!part) continue;
        if (Transform* parent = part->transform().parent())
            if (auto* rt = parent->gameObject().getComponent<RectTransform>()) area = rt;
        break;
    }
    if (!area) return;
    const UiRect& r = area->rect();
    const Vec2 size = r.size();
    float t = 0;
    switch (direction) {
    case SliderDirection::LeftToRight: t = size.x > 0 ? (position.x - r.min.x) / size.x : 0; break;
    case SliderDirection::RightToLeft: t = size.x > 0 ? (r.max.x - position.x) / size.x : 0; break;
    // Screen y grows down.
    case SliderDirection::BottomToTop: t = size.y > 0 ? (r.max.y - position.y) / size.y : 0; break;
    case SliderDirection::TopToBottom: t = size.y > 0 ? (position.y - r.min.y) / size.y : 0; break;
    }
    // Right to left over x from 100 to 300, a pointer at 150 gives t = 0.75, so 7.5 in a range of
    // 0 to 10. Past either end, t stops at 0 or 1.
    setValue(minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue));
}

void Slider::placeFillAndHandle() {
    const float n = normalizedValue();
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    if (fillRect) {
        // At n = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed; the other axis keeps
        // its anchors.
        fillRect->anchorMin[axis] = reversed ? 1 - n : 0;
        fillRect->anchorMax[axis] = reversed ? 1 : n;
    }
    if (handleRect) handleRect->anchorMin[axis] = handleRect->anchorMax[axis] = reversed ? 1 - n : n;
}

} // namespace rr::ui
