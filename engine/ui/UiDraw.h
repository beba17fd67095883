#pragma once
struct ImDrawList;

namespace rr::ui {

class FontSet;
class SolidFills;
struct UiFrame;

// Draws a laid-out frame's images and texts into `list`, in order, for a target of
// `pixelScale` pixels per screen pixel (a screenshot at a multiple of the window's size);
// large solid rectangles go through `solids`.
void drawFrame(ImDrawList& list, const UiFrame& frame, const FontSet& fonts, float pixelScale, SolidFills& solids);

} // namespace rr::ui
