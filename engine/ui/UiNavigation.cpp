// The UI module's keyboard and gamepad side: a focus among the reachable buttons.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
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
    // A panel that just opened, or a focused button that went away: the first one takes it.
    if (at == buttons.end()) {
        setFocus(buttons.front());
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
