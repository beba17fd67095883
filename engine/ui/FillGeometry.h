#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace rr::ui {

// The outline of an Image before any fill.
enum class ImageShape { None, Rect, Rounded, Circle };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A polygon in screen pixels, clockwise on the screen.
using Polygon = std::vector<Vec2>;

// How far a curved outline may stray from the true curve, in the pixels it is drawn at: a
// quarter of a pixel, closer than Dear ImGui's own circles keep (0.3). Under the anti-aliased
// edge that does not show; a finer outline only adds triangles, and a software renderer sets
// up each one on the CPU.
inline constexpr float kCurveTolerance = 0.25f;

// The shape's convex outline: the rectangle itself (None and Rect), a rectangle with corners
// rounded by `cornerRadius` pixels, or the ellipse inside the rectangle. Curves become as few
// chords as keep within `tolerance` pixels of them.
Polygon shapeOutline(const UiRect& rect, ImageShape shape, float cornerRadius, float tolerance = kCurveTolerance);

// The part of convex `outline` (inside `rect`) that a fill of `amount` (0 ... 1) shows; empty
// when none. Horizontal fills grow from the left (origin 0) or the right (1), vertical ones
// from the bottom (0) or the top (1): the part is convex. Radial ones sweep about the centre
// from the bottom (0), right (1), top (2) or left (3), clockwise on the screen or not: the part
// starts with the centre and every edge is in sight of it, so a fan from the first point
// fills it.
Polygon filledPart(const Polygon& outline, const UiRect& rect, FillMethod method, int origin, float amount,
                   bool clockwise);

// The part of convex `subject` inside convex `clip`.
Polygon clipConvex(const Polygon& subject, const Polygon& clip);

float polygonArea(const Polygon& p);

} // namespace rr::ui
