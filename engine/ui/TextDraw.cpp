/*
 * Breaks UTF-8 text into lines, searches for the font size that fills a rectangle and puts the
 * lines into a Dear ImGui draw list. The size search and the drawing both measure with wrapText,
 * so a size found to fit breaks into the same lines when it is drawn in the same rectangle at the
 * same scale. A block's lines are views into the caller's text, which must outlive the block.
 */
#include "engine/ui/TextDraw.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>

#include "engine/ui/FontSet.h"

namespace rr::ui {

namespace {

// Horizontal and vertical position of an anchor: 0 start, 0.5 middle, 1 end.
Vec2 anchorFraction(TextAnchor a) {
    // Relies on the anchors being numbered along rows of three from the upper left: 5 gives 5 % 3
    // = 2 and 5 / 3 = 1, so {1, 0.5}.
    const int i = static_cast<int>(a);
    return {0.5f * static_cast<float>(i % 3), 0.5f * static_cast<float>(i / 3)};
}

// Bytes in the UTF-8 sequence that starts with `lead`.
int utf8Length(unsigned char lead) { return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1; }

float lineWidth(ImFont* font, float size, std::string_view line) {
    return font->CalcTextSizeA(size, FLT_MAX, 0, line.data(), line.data() + line.size()).x;
}

} // namespace

TextBlock wrapText(const FontSet& fonts, std::string_view text, float pixelSize, float width) {
    TextBlock block;
    ImFont* font = fonts.pick(pixelSize);
    if (!font || text.empty()) return block;
    const float scale = pixelSize / font->FontSize;
    size_t start = 0;
    while (start <= text.size()) {
        size_t stop = text.find('\n', start);
        if (stop == std::string_view::npos) stop = text.size();
        const char* s = text.data() + start;
        const char* end = text.data() + stop;
        // An empty line between newlines is kept, because each line adds to the block's height.
        if (s == end) block.lines.emplace_back(s, 0);
        while (s < end) {
            // A width of zero or less turns wrapping off, leaving newlines as the only breaks.
            const char* cut = width > 0 ? font->CalcWordWrapPositionA(scale, s, end, width) : end;
            // Not even one character fits: take one anyway so the text moves on.
            if (cut <= s) cut = std::min(end, s + utf8Length(static_cast<unsigned char>(*s)));
            block.lines.emplace_back(s, static_cast<size_t>(cut - s));
            s = cut;
            while (s < end && *s == ' ') ++s;
        }
        // Without a further newline this passes text.size() and ends the loop. After a trailing
        // newline it equals text.size(), so "a\n" gives "a" and one empty line.
        start = stop + 1;
    }
    for (std::string_view line : block.lines) block.size.x = std::max(block.size.x, lineWidth(font, pixelSize, line));
    block.size.y = pixelSize * static_cast<float>(block.lines.size());
    return block;
}

int bestFitSize(const FontSet& fonts, std::string_view text, const UiRect& rect, int minSize, int maxSize,
                float scale) {
    const Vec2 room = rect.size();
    auto fits = [&](int size) {
        const TextBlock b = wrapText(fonts, text, static_cast<float>(size) * scale, room.x);
        return b.size.x <= room.x + 0.5f && b.size.y <= room.y + 0.5f;
    };
    // Fitting only gets easier as the size shrinks, so search for the last size that fits.
    int lo = minSize, hi = std::max(minSize, maxSize);
    if (!fits(lo)) return minSize;
    while (lo < hi) {
        // Rounds up so that the range always shrinks: with lo 10 and hi 11, rounding down would
        // try 10 again for ever.
        const int mid = (lo + hi + 1) / 2;
        if (fits(mid)) lo = mid;
        else hi = mid - 1;
    }
    return lo;
}

void drawText(ImDrawList& list, const FontSet& fonts, const UiRect& rect, std::string_view text, float pixelSize,
              const Color& color, TextAnchor alignment) {
    if (color.a <= 0 || pixelSize <= 0) return;
    ImFont* font = fonts.pick(pixelSize);
    if (!font) return;
    const TextBlock block = wrapText(fonts, text, pixelSize, rect.size().x);
    const Vec2 f = anchorFraction(alignment);
    const ImU32 col = ImGui::ColorConvertFloat4ToU32({color.r, color.g, color.b, color.a});
    // A block taller than the rectangle makes the difference negative, so middle alignment spills
    // equally above and below.
    float y = rect.min.y + (rect.size().y - block.size.y) * f.y;
    for (std::string_view line : block.lines) {
        const float x = rect.min.x + (rect.size().x - lineWidth(font, pixelSize, line)) * f.x;
        list.AddText(font, pixelSize, {x, y}, col, line.data(), line.data() + line.size());
        y += pixelSize;
    }
}

} // namespace rr::ui
