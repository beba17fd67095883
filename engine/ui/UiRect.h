#pragma once
#include "engine/core/Math.h"

namespace rr::ui {

// A rectangle on the screen in pixels, origin at the top-left corner, y growing down.
struct UiRect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};

    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool operator==(const UiRect&) const = default;
};

} // namespace rr::ui
