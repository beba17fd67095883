/*
 * Keeps the target graphic's tint in step with the state flags that the pointer and focus calls
 * set; those calls only store flags, and refreshTint turns them into a colour.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/scene/TypeInfo.h"

namespace rr::ui {

void Selectable::describe(TypeInfo<Selectable>& t) {
    t.field("interactable", &Selectable::interactable)
        .field("targetGraphic", &Selectable::targetGraphic)
        .field("normalColor", &Selectable::normalColor)
        .field("highlightedColor", &Selectable::highlightedColor)
        .field("pressedColor", &Selectable::pressedColor)
        .field("disabledColor", &Selectable::disabledColor);
}

void Selectable::onDisable() {
    hovered_ = pressed_ = focused_ = false;
    // Done at once, because Layout lists only enabled selectables in a frame.
    refreshTint();
}

void Selectable::refreshTint() {
    Graphic* g = targetGraphic ? targetGraphic.get() : gameObject().getComponent<Graphic>();
    if (!g) return;
    // The order ranks the states: not interactable beats pressed, which beats hovered or focused.
    if (!interactable) g->setTint(disabledColor);
    else if (pressed_) g->setTint(pressedColor);
    else if (hovered_ || focused_) g->setTint(highlightedColor);
    else g->setTint(normalColor);
}

} // namespace rr::ui
