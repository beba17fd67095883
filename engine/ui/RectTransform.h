#pragma once
#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace rr {
template <class T>
class TypeInfo;
}

namespace rr::ui {

// Where a UI object sits inside its parent's rectangle, in canvas units with y up. The anchors
// mark fractions of the parent (min = max pins a point, apart stretches with the parent);
// sizeDelta is the size beyond the anchors' span, anchoredPosition moves the pivot from the
// point the anchors put it at. The transform's x and y scale grow the object (and its
// children) about its pivot.
class RectTransform : public Component {
public:
    static void describe(TypeInfo<RectTransform>& t);

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // Pins the object to one point of its parent.
    void setAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }

    // From the last layout: the rectangle on the screen, and screen pixels per canvas unit
    // (the canvas's scale times the transform scales above).
    const UiRect& rect() const { return rect_; }
    float scale() const { return scale_; }

private:
    friend class Layout;
    UiRect rect_;
    float scale_ = 1;
};

} // namespace rr::ui
