/*
 * Merges pointer presses and a bound key into held, went-down and went-up answers. Pointer events
 * save the UI module's frame stamp, and the queries compare it with the current one, so an edge
 * expires by itself when the stamp moves on. A stamp of 0 stands for no event.
 */
#include "kit/input/VirtualButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/UiModule.h"

namespace rr {

void VirtualButton::describe(TypeInfo<VirtualButton>& t) {
    t.inherit<ui::Selectable>().field("buttonName", &VirtualButton::buttonName).field("key", &VirtualButton::key);
}

void VirtualButton::onEnable() {
    if (!key.empty() && !keyFromName(key))
        world().log().write("VirtualButton " + buttonName + " on " + gameObject().name() + ": no key named \"" + key +
                            "\"");
}

void VirtualButton::onDisable() {
    Selectable::onDisable();
    // Ends a pointer hold without setting upStamp_, so disabling a held button reports no release
    // of its own.
    pointerHeld_ = false;
}

uint64_t VirtualButton::stamp() const {
    const auto* ui = world().module<UiModule>();
    return ui ? ui->frameStamp() : 0;
}

void VirtualButton::onPointerDown(const ui::PointerEvent& e) {
    Selectable::onPointerDown(e);
    if (!interactable) return;
    pointerHeld_ = true;
    downStamp_ = stamp();
}

void VirtualButton::onPointerUp(const ui::PointerEvent& e) {
    Selectable::onPointerUp(e);
    // A press refused while not interactable left pointerHeld_ false, so its release must not
    // count as went up.
    if (!pointerHeld_) return;
    pointerHeld_ = false;
    upStamp_ = stamp();
}

bool VirtualButton::keyIs(bool (Input::*query)(Key) const) const {
    const Input* input = world().module<Input>();
    const auto k = boundKey();
    return k && input && (input->*query)(*k);
}

bool VirtualButton::held() const {
    return pointerHeld_ || (downStamp_ && downStamp_ == stamp()) || keyIs(&Input::getKey);
}

bool VirtualButton::wentDown() const { return (downStamp_ && downStamp_ == stamp()) || keyIs(&Input::getKeyDown); }

bool VirtualButton::wentUp() const { return (upStamp_ && upStamp_ == stamp()) || keyIs(&Input::getKeyUp); }

} // namespace rr
