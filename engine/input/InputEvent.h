#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace rr {

// One change of the input state, as it reaches the game: a key or a pointer button going down
// or up, the pointer moving, a gamepad axis or button changing. A recording keeps these; a
// replay hands them back through Input::apply in the same order and the game sees the same.
struct InputEvent {
    enum class Kind : uint8_t { Key, PointerButton, PointerMove, PadAxis, PadButton };
    Kind kind = Kind::Key;
    uint8_t index = 0;   // the key, pointer button, pad axis or pad button
    bool held = false;   // Key, PointerButton, PadButton
    Vec2 value{0, 0};    // PointerMove: the position; PadAxis: x is the value

    bool operator==(const InputEvent&) const = default;
};

// Told of every change the input module makes, in order (a replay recorder).
class InputListener {
public:
    virtual ~InputListener() = default;
    virtual void inputChanged(const InputEvent& event) = 0;
};

} // namespace rr
