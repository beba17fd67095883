/*
 * Keeps a toggle's state and its graphic's alpha in step, with or without telling those who
 * listen.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/TypeInfo.h"

namespace rr::ui {

void Toggle::describe(TypeInfo<Toggle>& t) {
    t.inherit<Selectable>()
        .field("isOn", &Toggle::isOn_)
        .field("graphic", &Toggle::graphic)
        .field("onValueChanged", &Toggle::onValueChanged);
    t.method("setIsOn", &Toggle::setIsOn);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    if (graphic) graphic->setAlpha(on ? 1.0f : 0.0f);
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    setIsOnWithoutNotify(on);
    onValueChanged.invoke(world());
    // The loop runs over a copy, since a listener may add or clear listeners.
    auto listeners = listeners_;
    for (auto& l : listeners) l(isOn_);
}

// Matches the graphic to the current state without notifying anyone.
void Toggle::onEnable() { setIsOnWithoutNotify(isOn_); }

void Toggle::onPointerClick(const PointerEvent&) {
    if (interactable) setIsOn(!isOn_);
}

} // namespace rr::ui
