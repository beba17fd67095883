#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace rr {

// Which point of a text block sits at its object's origin. Lines align to the same side.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Text as solid quads in its own plane: x to the right, y up, in metres, the anchor at the
// origin. Glyphs come from a small built-in stroke font (ASCII; other bytes show as '?').
// A line is `lineHeight` metres from one baseline to the next; capitals are 7/12 of that.
struct TextQuads {
    std::vector<Vec2> corners;  // four per quad, in order around its edge
    Vec2 size{0, 0};            // of the whole block
};
TextQuads layoutText(std::string_view text, float lineHeight, TextAnchor anchor);

} // namespace rr
