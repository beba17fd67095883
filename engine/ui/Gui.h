#pragma once
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/TextLayout.h"

namespace rr::gui {

// A rectangle in screen pixels from the top-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
};

struct Style {
    float fontSize = 14;  // pixels
    Color color{1, 1, 1, 1};
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color background{0, 0, 0, 0};
};

// A dark panel with centred text, and a lighter one for buttons.
Style boxStyle();
Style buttonStyle();

// Immediate-mode drawing for onGUI, over the canvases. They draw only while a window's UI
// overlay runs onGUI; anywhere else (headless runs) they do nothing and buttons read false.
void label(const Rect& rect, std::string_view text, const Style& style = {});
void box(const Rect& rect, std::string_view text = {}, const Style& style = boxStyle());
// True in the frame the left button is released over the button after going down over it.
bool button(const Rect& rect, std::string_view text, const Style& style = buttonStyle());

} // namespace rr::gui
