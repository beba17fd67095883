// The UI module's keyboard and gamepad side: a focus among the reachable buttons.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultFocus.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"

namespace rr {

namespace {

// The buttons the pointer could click now, top row first, left to right within a row.
std::vector<ui::Button*> reachableButtons(const ui::UiFrame& frame) {
    std::vector<ui::Button*> out;
    for (ui::Selectable* s : frame.selectables) {
        auto* b = dynamic_cast<ui::Button*>(s);
        if (!b || !b->interactable || !b->isActiveAndEnabled()) continue;
        const auto* rt = b->gameObject().getComponent<ui::RectTransform>();
        if (!rt || rt->rect().size().x <= 0) continue;
        if (ui::hitTest(frame, rt->rect().center()).handler != &b->gameObject()) continue;
        out.push_back(b);
    }
    auto key = [](ui::Button* b) {
        const Vec2 c = b->gameObject().getComponent<ui::RectTransform>()->rect().center();
        return std::pair(std::round(c.y / 8), c.x);
    };
    std::stable_sort(out.begin(), out.end(), [&](ui::Button* a, ui::Button* b) { return key(a) < key(b); });
    return out;
}

// The newest open panel's own start among `reachable`: the first of its buttons that can be
// reached, from the panel opened last that has one.
struct FocusStart {
    ui::Button* button = nullptr;
    uint64_t openedAt = 0;
};
FocusStart newestStart(const ui::UiFrame& frame, const std::vector<ui::Button*>& reachable) {
    FocusStart best;
    for (const ui::DefaultFocus* panel : frame.defaultFocus) {
        if (best.button && panel->openedAt() <= best.openedAt) continue;
        for (const Ref<ui::Button>& b : panel->buttons) {
            if (b && std::find(reachable.begin(), reachable.end(), b.get()) != reachable.end()) {
                best = {b.get(), panel->openedAt()};
                break;
            }
        }
    }
    return best;
}

} // namespace

void UiModule::setKeyboardNavigation(bool on) {
    if (navigation_ == on) return;
    navigation_ = on;
    if (!on) setFocus(nullptr);
}

void UiModule::setFocus(ui::Selectable* s) {
    if (auto* old = focused_ ? focused_->getComponent<ui::Selectable>() : nullptr) {
        old->setFocused(false);
        old->refreshTint();
    }
    focused_ = Ref<GameObject>(s ? &s->gameObject() : nullptr);
    if (s) {
        s->setFocused(true);
        s->refreshTint();
    }
}

void UiModule::navigate(Input& input, const ui::UiFrame& frame) {
    const std::vector<ui::Button*> buttons = reachableButtons(frame);
    if (buttons.empty()) {
        setFocus(nullptr);
        return;
    }
    auto at = std::find_if(buttons.begin(), buttons.end(),
                           [&](ui::Button* b) { return &b->gameObject() == focused_.get(); });
    // A panel that opened since the focus last started takes it on its main action, even
    // from a button still in reach beside it; a focused button that went away passes it to
    // the newest panel's start, or else to the first button in reading order.
    const FocusStart start = newestStart(frame, buttons);
    const bool opened = start.button && start.openedAt > focusStartedAt_;
    if (opened || at == buttons.end()) {
        if (start.button) focusStartedAt_ = start.openedAt;
        setFocus(start.button ? start.button : buttons.front());
        return;
    }
    const bool shift = input.getKey(Key::LeftShift) || input.getKey(Key::RightShift);
    const bool next = input.getKeyDown(Key::DownArrow) || input.getKeyDown(Key::RightArrow) ||
                      (input.getKeyDown(Key::Tab) && !shift) || input.getGamepadButtonDown(GamepadButton::DPadDown) ||
                      input.getGamepadButtonDown(GamepadButton::DPadRight);
    const bool back = input.getKeyDown(Key::UpArrow) || input.getKeyDown(Key::LeftArrow) ||
                      (input.getKeyDown(Key::Tab) && shift) || input.getGamepadButtonDown(GamepadButton::DPadUp) ||
                      input.getGamepadButtonDown(GamepadButton::DPadLeft);
    const auto n = static_cast<std::ptrdiff_t>(buttons.size());
    std::ptrdiff_t i = at - buttons.begin();
    if (next) i = (i + 1) % n;
    if (back) i = (i + n - 1) % n;
    ui::Button* chosen = buttons[static_cast<size_t>(i)];
    if (chosen != *at) setFocus(chosen);
    if (input.getKeyDown(Key::Return) || input.getGamepadButtonDown(GamepadButton::A)) chosen->click();
}

} // namespace rr
