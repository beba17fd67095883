#include "engine/ui/Button.h"

#include "engine/scene/TypeInfo.h"

namespace rr::ui {

void Button::describe(TypeInfo<Button>& t) {
    t.inherit<Selectable>().field("onClick", &Button::onClick);
    t.method("click", &Button::click);
}

void Button::onPointerClick(const PointerEvent&) { click(); }

void Button::click() {
    if (!interactable || !isActiveAndEnabled()) return;
    onClick.invoke(world());
    // A copy: a listener may add or remove listeners.
    auto listeners = listeners_;
    for (auto& l : listeners) l();
}

} // namespace rr::ui
