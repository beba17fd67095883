/*
 * Registers the canvas fields for scenes and works out a canvas's scale from the screen size.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/TypeInfo.h"

namespace rr::ui {

void Canvas::describe(TypeInfo<Canvas>& t) {
    t.field("renderMode", &Canvas::renderMode).field("sortingOrder", &Canvas::sortingOrder);
}

void CanvasScaler::describe(TypeInfo<CanvasScaler>& t) {
    t.field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .field("scaleFactor", &CanvasScaler::scaleFactor)
        .field("referenceResolution", &CanvasScaler::referenceResolution)
        .field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .field("tallReferenceResolution", &CanvasScaler::tallReferenceResolution);
}

float CanvasScaler::scaleFor(Vec2 screen) const {
    // The floor keeps the scale above zero.
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return std::max(scaleFactor, 1e-3f);
    const bool tall = screen.y > screen.x && tallReferenceResolution.x > 0 && tallReferenceResolution.y > 0;
    const Vec2 reference = tall ? tallReferenceResolution : referenceResolution;
    // The logarithms below need positive ratios.
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float w = std::log2(screen.x / reference.x);
    const float h = std::log2(screen.y / reference.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blends exponents, not factors: a 1600 x 600 screen against 800 x 600 gives w = 1 and h = 0,
    // so a match of 0.5 yields 2^0.5, about 1.41.
    return std::exp2(w + (h - w) * match);
}

} // namespace rr::ui
