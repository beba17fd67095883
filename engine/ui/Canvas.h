#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rr {
template <class T>
class TypeInfo;
}

namespace rr::ui {

// Overlay canvases cover the screen; camera canvases cover the camera's view, which is the
// screen too, so both lay out and draw alike, over the world.
enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

// The root of a UI tree, drawn over the world. Canvases draw by sortingOrder (higher on top),
// then in creation order; a canvas inside another is part of it.
class Canvas : public Behaviour {
public:
    static void describe(TypeInfo<Canvas>& t);

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;

    // Screen pixels per canvas unit, from the last layout.
    float scaleFactor() const { return scaleFactor_; }

private:
    friend class Layout;
    float scaleFactor_ = 1;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// Sets its canvas's scale: a constant factor, or one that fits a reference resolution to the
// screen, matching its width (matchWidthOrHeight 0), its height (1) or between (on a log
// scale, so a screen twice as wide and half as tall keeps scale 1 at 0.5).
class CanvasScaler : public Behaviour {
public:
    static void describe(TypeInfo<CanvasScaler>& t);

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vec2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0;
    // The reference on a screen taller than wide, where a landscape reference would shrink
    // everything to the width; zero keeps referenceResolution there too.
    Vec2 tallReferenceResolution{0, 0};

    float scaleFor(Vec2 screen) const;
};

} // namespace rr::ui
