#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/input/Key.h"
#include "engine/ui/Selectable.h"

namespace rr {

class Input;

// An on-screen button known by name ("changeCameraKey"), held with the mouse or a touch, or
// with its bound keyboard key. Put it on a UI object with an image to press; it tints that
// image as a button does. Game code reads it through VirtualInput by name.
class VirtualButton : public ui::Selectable {
public:
    static void describe(TypeInfo<VirtualButton>& t);

    std::string buttonName;
    std::string key;  // a key name ("C", "Space"), or empty for none

    // Logs a key name that names no key.
    void onEnable() override;
    void onDisable() override;
    void onPointerDown(const ui::PointerEvent& e) override;
    void onPointerUp(const ui::PointerEvent& e) override;

    // Held, went down this frame, went up this frame. A press and release within one frame
    // reads as held for that frame.
    bool held() const;
    bool wentDown() const;
    bool wentUp() const;

private:
    uint64_t stamp() const;
    std::optional<Key> boundKey() const { return key.empty() ? std::nullopt : keyFromName(key); }
    bool keyIs(bool (Input::*query)(Key) const) const;

    bool pointerHeld_ = false;
    uint64_t downStamp_ = 0;
    uint64_t upStamp_ = 0;
};

} // namespace rr
