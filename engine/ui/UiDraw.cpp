#include "engine/ui/UiDraw.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SolidFills.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextDraw.h"

namespace rr::ui {

namespace {

// The keyboard's focus: a ring around the focused button's own shape, drawn over everything
// else, so that what the button carries (a marker, a badge) never hides it.
struct FocusRing {
    std::vector<ImVec2> points;
    float width;
};

// A rectangle upright on the screen whose edges fall between `pixelScale`-sized pixels: every
// pixel lies wholly inside or outside it, so the anti-aliased fringe (twice the triangles)
// would change none of them.
bool onWholePixels(const std::vector<ImVec2>& points, float pixelScale) {
    if (points.size() != 4) return false;
    ImVec2 lo = points[0], hi = points[0];
    for (const ImVec2& p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    for (const ImVec2& p : points)
        if ((p.x != lo.x && p.x != hi.x) || (p.y != lo.y && p.y != hi.y)) return false;
    auto whole = [pixelScale](float v) { return std::abs(v * pixelScale - std::round(v * pixelScale)) < 1e-3f; };
    return whole(lo.x) && whole(lo.y) && whole(hi.x) && whole(hi.y);
}

void drawImage(ImDrawList& list, const Image& image, const DrawItem& item, float pixelScale, SolidFills& solids,
               std::vector<FocusRing>& rings) {
    const Color c = image.shownColor();
    if (c.a <= 0) return;
    const ImU32 col = ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a});
    const Polygon shape = image.shape(item.rect, item.scale, kCurveTolerance / pixelScale);
    if (shape.size() < 3) return;
    std::vector<ImVec2> points(shape.size());
    const float turn = glm::radians(item.angle), cosA = std::cos(turn), sinA = std::sin(turn);
    for (size_t i = 0; i < shape.size(); ++i) {
        // Screen y runs down, so an anticlockwise turn is this way round.
        const Vec2 d = shape[i] - item.pivot;
        points[i] = {item.pivot.x + d.x * cosA + d.y * sinA, item.pivot.y - d.x * sinA + d.y * cosA};
    }
    if (onWholePixels(points, pixelScale)) {
        // Points 0 and 2 of a rectangle are opposite corners.
        const ImVec2 a = points[0], b = points[2];
        const UiRect r{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
        if (r.size().x * r.size().y >= SolidFills::kMinArea) solids.add(list, r, col);
        else list.AddRectFilled(a, b, col);
    } else {
        // Dear ImGui fills as a fan from the first point, which suits every shape an image makes.
        list.AddConvexPolyFilled(points.data(), static_cast<int>(points.size()), col);
    }
    const auto* selectable = image.gameObject().getComponent<Selectable>();
    if (selectable && selectable->focused() && item.rect.size().x > 0) rings.push_back({std::move(points), 4 * item.scale});
}

void drawTextItem(ImDrawList& list, const Text& text, const DrawItem& item, const FontSet& fonts) {
    const int size = text.resizeTextForBestFit ? bestFitSize(fonts, text.text, item.rect, text.resizeTextMinSize,
                                                             text.resizeTextMaxSize, item.scale)
                                               : text.fontSize;
    drawText(list, fonts, item.rect, text.text, static_cast<float>(size) * item.scale, text.shownColor(),
             text.alignment);
}

} // namespace

void drawFrame(ImDrawList& list, const UiFrame& frame, const FontSet& fonts, float pixelScale, SolidFills& solids) {
    std::vector<FocusRing> rings;
    for (const DrawItem& item : frame.items) {
        if (const auto* image = dynamic_cast<const Image*>(item.graphic))
            drawImage(list, *image, item, pixelScale, solids, rings);
        else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) drawTextItem(list, *text, item, fonts);
    }
    const ImU32 gold = ImGui::ColorConvertFloat4ToU32({1, 0.85f, 0.2f, 1});
    for (const FocusRing& r : rings)
        list.AddPolyline(r.points.data(), static_cast<int>(r.points.size()), gold, ImDrawFlags_Closed, r.width);
}

} // namespace rr::ui
