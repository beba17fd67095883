#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace rr::ui {

// The shared part of buttons, sliders and toggles: whether it takes input, and the tint its
// target graphic (the object's own graphic unless set) shows for each state.
class Selectable : public Behaviour, public PointerHandler {
public:
    static void describe(TypeInfo<Selectable>& t);

    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void onDisable() override;
    void onPointerEnter(const PointerEvent&) override { hovered_ = true; }
    void onPointerExit(const PointerEvent&) override { hovered_ = false; }
    void onPointerDown(const PointerEvent&) override { pressed_ = true; }
    void onPointerUp(const PointerEvent&) override { pressed_ = false; }

    bool hovered() const { return hovered_; }
    bool pressed() const { return pressed_; }
    // The tint of the current state, onto the target graphic; the UI module calls it each frame.
    void refreshTint();

private:
    bool hovered_ = false;
    bool pressed_ = false;
};

} // namespace rr::ui
