#pragma once
struct ImDrawList;

namespace rr::ui {

class FontSet;
struct UiFrame;

// Draws a laid-out frame's images and texts into `list`, in order.
void drawFrame(ImDrawList& list, const UiFrame& frame, const FontSet& fonts);

} // namespace rr::ui
