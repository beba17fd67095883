#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace rr {
class GameObject;
class World;
} // namespace rr

namespace rr::ui {

class DefaultFocus;
class Graphic;
class Selectable;

// A graphic to draw, where, and at how many screen pixels per canvas unit.
struct DrawItem {
    Graphic* graphic;
    UiRect rect;
    float scale;
    // The object's turn about its depth axis (its world Euler z, degrees, positive turns it
    // anticlockwise on the screen) and the screen point it turns about (its pivot).
    float angle = 0;
    Vec2 pivot{0, 0};
};

// One layout of every canvas for a screen size. Valid until objects change; the UI module
// lays out afresh each time it needs one.
struct UiFrame {
    Vec2 screen{0, 0};
    // The largest root canvas's scale factor (at least 1): glyphs are made for it, not for
    // an element's own scale, which an animation may change every frame.
    float canvasScale = 1;
    std::vector<DrawItem> items;  // in drawing order: later ones on top
    std::vector<Selectable*> selectables;
    std::vector<DefaultFocus*> defaultFocus;  // the open panels that name where the focus starts
};

// What the pointer at a point falls on: the topmost raycast target (null when none) and the
// object whose pointer handlers take it (null when nothing up its tree handles the pointer).
struct Hit {
    GameObject* object = nullptr;
    GameObject* handler = nullptr;
};

class Layout {
public:
    // Lays out every active, enabled root canvas (by sortingOrder, then creation order) and
    // the active objects under it in hierarchy order; every RectTransform met gets its rect.
    static UiFrame run(World& world, Vec2 screen);

private:
    struct Pass;
};

Hit hitTest(const UiFrame& frame, Vec2 point);
// The nearest object, `object` itself or up its tree, with an enabled pointer handler.
GameObject* pointerHandlerOf(GameObject& object);

} // namespace rr::ui
