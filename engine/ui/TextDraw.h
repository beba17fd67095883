#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/UiRect.h"

struct ImDrawList;

namespace rr::ui {

class FontSet;

// Text laid out in a rectangle with Dear ImGui's fonts: wrapped at word boundaries to the
// rectangle's width (and at newlines), the block and each line aligned by `alignment`.
struct TextBlock {
    std::vector<std::string_view> lines;
    Vec2 size{0, 0};
};
TextBlock wrapText(const FontSet& fonts, std::string_view text, float pixelSize, float width);

// The largest whole size from minSize to maxSize (times `scale` pixels) whose wrapped text
// fits `rect`; minSize when none does.
int bestFitSize(const FontSet& fonts, std::string_view text, const UiRect& rect, int minSize, int maxSize, float scale);

void drawText(ImDrawList& list, const FontSet& fonts, const UiRect& rect, std::string_view text, float pixelSize,
              const Color& color, TextAnchor alignment);

} // namespace rr::ui
