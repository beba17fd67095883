#pragma once
#include <functional>
#include <vector>

#include "engine/scene/SceneEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace rr::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between minValue and maxValue, set by pressing and dragging along the slider. The
// fill grows to the value and the handle sits at it (their anchors follow the value). Each
// change runs onValueChanged (its calls keep their own arguments), then the listeners with
// the new value.
class Slider : public Selectable {
public:
    static void describe(TypeInfo<Slider>& t);

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SceneEvent onValueChanged;

    float value() const { return value_; }
    void setValue(float v);
    void setValueWithoutNotify(float v);
    // 0 ... 1 between minValue and maxValue.
    float normalizedValue() const;
    void addListener(std::function<void(float)> listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }

    void onEnable() override;
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;

private:
    float fit(float v) const;
    void followPointer(Vec2 position);
    void placeFillAndHandle();

    float value_ = 0;
    std::vector<std::function<void(float)>> listeners_;
};

} // namespace rr::ui
