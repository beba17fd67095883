#pragma once
#include "engine/core/Math.h"

namespace rr::ui {

// Where the pointer is, in screen pixels from the top-left corner.
struct PointerEvent {
    Vec2 position;
    Vec2 pressPosition;  // where the left button went down
};

// A component that takes the pointer when the topmost raycast target under it is on its
// object or a child: the nearest object up the tree with an enabled handler gets it, and
// every enabled handler on that object hears it. Drag and release go to the object the press
// went to; a click is a release over that same object.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerEnter(const PointerEvent&) {}
    virtual void onPointerExit(const PointerEvent&) {}
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}
};

} // namespace rr::ui
