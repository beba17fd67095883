#include "engine/ui/UiDraw.h"

#include <imgui.h>

#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextDraw.h"

namespace rr::ui {

namespace {

void drawImage(ImDrawList& list, const Image& image, const DrawItem& item) {
    const Color c = image.shownColor();
    if (c.a <= 0) return;
    const ImU32 col = ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a});
    const Polygon shape = image.shape(item.rect, item.scale);
    if (shape.size() < 3) return;
    std::vector<ImVec2> points(shape.size());
    for (size_t i = 0; i < shape.size(); ++i) points[i] = {shape[i].x, shape[i].y};
    // Dear ImGui fills as a fan from the first point, which suits every shape an image makes.
    list.AddConvexPolyFilled(points.data(), static_cast<int>(points.size()), col);
}

void drawTextItem(ImDrawList& list, const Text& text, const DrawItem& item, const FontSet& fonts) {
    const int size = text.resizeTextForBestFit ? bestFitSize(fonts, text.text, item.rect, text.resizeTextMinSize,
                                                             text.resizeTextMaxSize, item.scale)
                                               : text.fontSize;
    drawText(list, fonts, item.rect, text.text, static_cast<float>(size) * item.scale, text.shownColor(),
             text.alignment);
}

} // namespace

void drawFrame(ImDrawList& list, const UiFrame& frame, const FontSet& fonts) {
    for (const DrawItem& item : frame.items) {
        if (const auto* image = dynamic_cast<const Image*>(item.graphic)) drawImage(list, *image, item);
        else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) drawTextItem(list, *text, item, fonts);
    }
}

} // namespace rr::ui
