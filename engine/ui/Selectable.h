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
    // Brighter under the pointer or with the keyboard's focus, darker while pressed, so a
    // button plainly answers.
    Color highlightedColor{1.3f, 1.3f, 1.3f, 1};
    Color pressedColor{0.65f, 0.65f, 0.65f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void onDisable() override;
    void onPointerEnter(const PointerEvent&) override { hovered_ = true; }
    void onPointerExit(const PointerEvent&) override { hovered_ = false; }
    void onPointerDown(const PointerEvent&) override { pressed_ = true; }
    void onPointerUp(const PointerEvent&) override { pressed_ = false; }

    bool hovered() const { return hovered_; }
    bool focused() const { return focused_; }
    void setFocused(bool on) { focused_ = on; }
    bool pressed() const { return pressed_; }
    // The tint of the current state, onto the target graphic; the UI module calls it each frame.
    void refreshTint();

private:
    bool hovered_ = false;
    bool pressed_ = false;
    bool focused_ = false;
};

} // namespace rr::ui
