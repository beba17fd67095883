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

size_t stepInReadingOrder(size_t count, size_t from, int step) {
    const auto n = static_cast<std::ptrdiff_t>(count);
    return static_cast<size_t>(((static_cast<std::ptrdiff_t>(from) + step) % n + n) % n);
}

Vec2 buttonCentre(const ui::Button* b) { return b->gameObject().getComponent<ui::RectTransform>()->rect().center(); }

// The button an arrow moves the focus to from buttons[from]: the nearest whose centre lies that
// way, a sideways step counting double, so that down in a grid is the button below, not the
// next one in the row. Ties go to the one met first in reading order that way (forwards for
// down and right); with nothing that way the focus steps on in reading order, round the ends.
size_t nearestToward(const std::vector<ui::Button*>& buttons, size_t from, Vec2 toward) {
    const int step = toward.x + toward.y > 0 ? 1 : -1;
    const Vec2 here = buttonCentre(buttons[from]);
    size_t best = from;
    float bestScore = 0;
    for (size_t k = 1; k < buttons.size(); ++k) {
        const size_t j = stepInReadingOrder(buttons.size(), from, step * static_cast<int>(k));
        const Vec2 d = buttonCentre(buttons[j]) - here;
        const float along = glm::dot(d, toward);
        if (along < 1) continue;
        const float score = along + 2 * std::abs(d.x * toward.y - d.y * toward.x);
        if (best == from || score < bestScore) {
            best = j;
            bestScore = score;
        }
    }
    return best != from ? best : stepInReadingOrder(buttons.size(), from, step);
}

} // namespace

void UiModule::setKeyboardNavigation(bool on) {
    if (navigation_ == on) return;
    navigation_ = on;
    if (!on) {
        setFocus(nullptr);
        returnTo_.reset();
    }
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
    // from a button still in reach beside it. A focused button that went out of reach passes
    // it back to the button it came from when that one is in reach again (a panel over the
    // screen closed), else to the newest panel's start, else to the first in reading order.
    const FocusStart start = newestStart(frame, buttons);
    const bool opened = start.button && start.openedAt > focusStartedAt_;
    if (opened || at == buttons.end()) {
        const auto reachable = [&](const Ref<GameObject>& o) {
            return o && std::any_of(buttons.begin(), buttons.end(), [&](ui::Button* b) { return &b->gameObject() == o.get(); });
        };
        ui::Button* to = start.button ? start.button : buttons.front();
        if (!opened && reachable(returnTo_)) {
            to = returnTo_->getComponent<ui::Button>();
            returnTo_.reset();
        }
        // Still there, only covered (or beside what opened): the focus comes back to it.
        if (focused_ && focused_->activeInHierarchy()) returnTo_ = focused_;
        if (opened) focusStartedAt_ = start.openedAt;
        setFocus(to);
        return;
    }
    const bool shift = input.getKey(Key::LeftShift) || input.getKey(Key::RightShift);
    const auto pressed = [&](Key key, GamepadButton pad) { return input.getKeyDown(key) || input.getGamepadButtonDown(pad); };
    // Screen directions, y down.
    Vec2 toward{0, 0};
    if (pressed(Key::DownArrow, GamepadButton::DPadDown)) toward = {0, 1};
    else if (pressed(Key::UpArrow, GamepadButton::DPadUp)) toward = {0, -1};
    else if (pressed(Key::RightArrow, GamepadButton::DPadRight)) toward = {1, 0};
    else if (pressed(Key::LeftArrow, GamepadButton::DPadLeft)) toward = {-1, 0};
    const size_t i = static_cast<size_t>(at - buttons.begin());
    size_t to = i;
    if (toward != Vec2(0, 0)) to = nearestToward(buttons, i, toward);
    else if (input.getKeyDown(Key::Tab)) to = stepInReadingOrder(buttons.size(), i, shift ? -1 : 1);
    ui::Button* chosen = buttons[to];
    if (chosen != *at) setFocus(chosen);
    if (input.getKeyDown(Key::Return) || input.getGamepadButtonDown(GamepadButton::A)) chosen->click();
}

} // namespace rr
