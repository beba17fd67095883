#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace rr {

namespace {

// Sticks rest a little off centre; tilt ignores that much.
constexpr float kTiltDeadZone = 0.1f;

float unit(float v) { return std::clamp(v, -1.0f, 1.0f); }

} // namespace

Input::~Input() { closePads(); }

void Input::beginFrame() {
    seen_ = stamp_;
    // A one-frame press ends at the start of the frame after the one that saw it, unless the
    // key was pressed again for this frame.
    auto pressedNow = [this](Key key) {
        return std::any_of(oneFramePresses_.begin(), oneFramePresses_.end(),
                           [&](const auto& press) { return press.first == key && press.second >= seen_; });
    };
    for (const auto& [key, stamp] : oneFramePresses_)
        if (stamp < seen_ && !pressedNow(key)) setKey(key, false);
    std::erase_if(oneFramePresses_, [this](const auto& press) { return press.second < seen_; });
}

void Input::endOfFrame() { stamp_ = seen_ + 1; }

void Input::change(Edge& e, bool held) {
    if (e.held == held) return;
    e.held = held;
    (held ? e.downStamp : e.upStamp) = stamp_;
}

bool Input::anyKey() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const Edge& e) { return e.held; });
}

bool Input::anyKeyDown() const {
    return std::any_of(keys_.begin(), keys_.end(), [this](const Edge& e) { return isDown(e); });
}

float Input::gamepadAxis(GamepadAxis axis) const {
    float best = 0;
    for (const auto& [id, pad] : pads_) {
        const float v = pad.axes[static_cast<size_t>(axis)];
        if (std::abs(v) > std::abs(best)) best = v;
    }
    return best;
}

bool Input::getGamepadButton(GamepadButton b) const {
    return std::any_of(pads_.begin(), pads_.end(),
                       [b](const auto& p) { return p.second.buttons[static_cast<size_t>(b)].held; });
}

bool Input::getGamepadButtonDown(GamepadButton b) const {
    return std::any_of(pads_.begin(), pads_.end(),
                       [this, b](const auto& p) { return isDown(p.second.buttons[static_cast<size_t>(b)]); });
}

bool Input::getGamepadButtonUp(GamepadButton b) const {
    return std::any_of(pads_.begin(), pads_.end(),
                       [this, b](const auto& p) { return isUp(p.second.buttons[static_cast<size_t>(b)]); });
}

Vec3 Input::acceleration() const {
    auto stick = [this](GamepadAxis a) {
        const float v = gamepadAxis(a);
        return std::abs(v) < kTiltDeadZone ? 0.0f : v;
    };
    auto keys = [this](Key negative, Key positive) {
        return (getKey(positive) ? 1.0f : 0.0f) - (getKey(negative) ? 1.0f : 0.0f);
    };
    const float x = unit(keys(Key::LeftArrow, Key::RightArrow) + stick(GamepadAxis::LeftX));
    const float y = unit(keys(Key::DownArrow, Key::UpArrow) - stick(GamepadAxis::LeftY));
    // Whatever of gravity the tilt leaves points down through the screen.
    const float z = -std::sqrt(std::max(0.0f, 1.0f - x * x - y * y));
    return {x, y, z};
}

void Input::tell(InputEvent::Kind kind, size_t index, bool held, Vec2 value) {
    if (listener_) listener_->inputChanged({kind, static_cast<uint8_t>(index), held, value});
}

void Input::setKey(Key key, bool held) {
    Edge& e = keys_[static_cast<size_t>(key)];
    if (e.held == held) return;
    change(e, held);
    tell(InputEvent::Kind::Key, static_cast<size_t>(key), held);
}

void Input::pressKey(Key key) {
    if (key_(key).held) setKey(key, false);
    setKey(key, true);
    oneFramePresses_.emplace_back(key, stamp_);
}

void Input::clear() {
    keys_ = {};
    buttons_ = {};
    pointer_ = pressPosition_ = Vec2(0, 0);
    oneFramePresses_.clear();
    finger_.reset();
    for (auto& [id, pad] : pads_) {
        pad.axes = {};
        pad.buttons = {};
    }
}

void Input::apply(const InputEvent& e) {
    switch (e.kind) {
    case InputEvent::Kind::Key:
        if (e.index < kKeyCount) setKey(static_cast<Key>(e.index), e.held);
        break;
    case InputEvent::Kind::PointerButton:
        if (e.index < static_cast<int>(PointerButton::Count)) setPointerButton(static_cast<PointerButton>(e.index), e.held);
        break;
    case InputEvent::Kind::PointerMove: movePointer(e.value); break;
    case InputEvent::Kind::PadAxis:
        if (e.index < kGamepadAxisCount) setGamepadAxis(static_cast<GamepadAxis>(e.index), e.value.x);
        break;
    case InputEvent::Kind::PadButton:
        if (e.index < kGamepadButtonCount) setGamepadButton(static_cast<GamepadButton>(e.index), e.held);
        break;
    }
}

void Input::setPointer(Vec2 position, bool leftHeld) {
    movePointer(position);
    setPointerButton(PointerButton::Left, leftHeld);
}

void Input::movePointer(Vec2 position) {
    if (pointer_ == position) return;
    pointer_ = position;
    tell(InputEvent::Kind::PointerMove, 0, false, position);
}

void Input::setPointerButton(PointerButton b, bool held) {
    Edge& e = buttons_[static_cast<size_t>(b)];
    if (e.held == held) return;
    if (b == PointerButton::Left && held) pressPosition_ = pointer_;
    change(e, held);
    tell(InputEvent::Kind::PointerButton, static_cast<size_t>(b), held);
}

void Input::tapPointer(Vec2 position) {
    setPointer(position, false);
    setPointerButton(PointerButton::Left, true);
    setPointerButton(PointerButton::Left, false);
}

void Input::setGamepadAxis(GamepadAxis axis, float value) {
    const bool trigger = axis == GamepadAxis::TriggerLeft || axis == GamepadAxis::TriggerRight;
    float& slot = pads_[kHeadlessPad].axes[static_cast<size_t>(axis)];
    const float v = trigger ? std::clamp(value, 0.0f, 1.0f) : unit(value);
    if (slot == v) return;
    slot = v;
    tell(InputEvent::Kind::PadAxis, static_cast<size_t>(axis), false, {v, 0});
}

void Input::setGamepadButton(GamepadButton b, bool held) {
    Edge& e = pads_[kHeadlessPad].buttons[static_cast<size_t>(b)];
    if (e.held == held) return;
    change(e, held);
    tell(InputEvent::Kind::PadButton, static_cast<size_t>(b), held);
}

} // namespace rr
