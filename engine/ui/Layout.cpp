/*
 * Turns the canvases' object trees into a flat UiFrame for one screen size. Layout::run sorts the
 * root canvases, and Pass::visit walks each tree parent first, handing a child its parent's box in
 * unscaled canvas units and, kept apart from it, the transform scales met so far. Items are
 * appended in that order, which is the drawing order, so hitTest searches them from the back. The
 * frame holds plain pointers to the components it lists.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultFocus.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace rr::ui {

namespace {

// A rectangle in canvas units, y up from the canvas's bottom-left corner.
struct Box {
    Vec2 min, max;
};

// Transform scales above an object: canvas units to scaled canvas units.
struct Mapping {
    Vec2 offset{0, 0};
    Vec2 factor{1, 1};
    Vec2 apply(Vec2 p) const { return offset + factor * p; }
};

// Starts at the parent so that a canvas does not find itself. A nested canvas is laid out in its
// root's walk instead.
bool insideAnotherCanvas(const GameObject& o) {
    for (Transform* t = o.transform().parent(); t; t = t->parent())
        if (t->gameObject().getComponent<Canvas>()) return true;
    return false;
}

} // namespace

struct Layout::Pass {
    UiFrame& frame;
    float canvasScale;

    UiRect toScreen(const Box& b, const Mapping& m) const {
        const Vec2 a = m.apply(b.min) * canvasScale, c = m.apply(b.max) * canvasScale;
        // Flips y: on a screen 600 pixels high, 0 to 100 up from the bottom becomes 500 to 600
        // down from the top. Min and max keep the corners in order when a negative scale swaps
        // them.
        const float h = frame.screen.y;
        return {{std::min(a.x, c.x), h - std::max(a.y, c.y)}, {std::max(a.x, c.x), h - std::min(a.y, c.y)}};
    }

    void visit(GameObject& o, Box box, Mapping m, bool canvasRoot) {
        auto* rt = o.getComponent<RectTransform>();
        // A root canvas keeps the whole screen as its box, whatever its own RectTransform says.
        if (rt && !canvasRoot) {
            const Vec2 span = box.max - box.min;
            const Vec2 lo = box.min + span * rt->anchorMin, hi = box.min + span * rt->anchorMax;
            const Vec2 size = hi - lo + rt->sizeDelta;
            // On one axis, with a parent from 0 to 200, anchors and pivot at 0.5, anchoredPosition
            // 10 and sizeDelta 100: lo and hi are 100, the pivot lands at 110 and the box runs
            // from 60 to 160.
            const Vec2 pivotAt = lo + (hi - lo) * rt->pivot + rt->anchoredPosition;
            box = {pivotAt - size * rt->pivot, pivotAt - size * rt->pivot + size};
            const Vec3 s = o.transform().localScale();
            // With the pivot at 100 and a scale of 2, offset becomes -100 and factor 2, so 100
            // stays put and 110 goes to 120. The offset must be updated first, as it needs the
            // factor from above this object.
            if (s.x != 1 || s.y != 1) {
                // Grow about the pivot: p -> pivot + s (p - pivot), after the mappings above.
                m.offset += m.factor * (Vec2(1, 1) - Vec2(s.x, s.y)) * pivotAt;
                m.factor *= Vec2(s.x, s.y);
            }
        }
        const UiRect screenRect = toScreen(box, m);
        const float scale = canvasScale * std::min(std::abs(m.factor.x), std::abs(m.factor.y));
        if (rt) {
            rt->rect_ = screenRect;
            rt->scale_ = scale;
        }
        const float angle = wrapDegrees(o.transform().eulerAngles().z);
        const Vec2 p = rt ? rt->pivot : Vec2(0.5f, 0.5f);
        // The pivot counts up from the bottom edge, which is max.y on the screen.
        const Vec2 pivot{screenRect.min.x + screenRect.size().x * p.x, screenRect.max.y - screenRect.size().y * p.y};
        for (Graphic* g : o.getComponents<Graphic>())
            if (g->enabled()) frame.items.push_back({g, screenRect, scale, angle, pivot});
        for (Selectable* s : o.getComponents<Selectable>())
            if (s->enabled()) frame.selectables.push_back(s);
        for (DefaultFocus* d : o.getComponents<DefaultFocus>())
            if (d->enabled()) frame.defaultFocus.push_back(d);
        for (Transform* child : o.transform().children())
            if (child->gameObject().activeInHierarchy()) visit(child->gameObject(), box, m, false);
    }
};

UiFrame Layout::run(World& world, Vec2 screen) {
    UiFrame frame;
    frame.screen = screen;
    std::vector<Canvas*> roots;
    for (Canvas* c : world.findObjectsOfType<Canvas>())
        if (c->enabled() && !insideAnotherCanvas(c->gameObject())) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : roots) {
        auto* scaler = c->gameObject().getComponent<CanvasScaler>();
        const float scale = scaler && scaler->enabled() ? scaler->scaleFor(screen) : 1.0f;
        c->scaleFactor_ = scale;
        frame.canvasScale = std::max(frame.canvasScale, scale);
        Pass pass{frame, scale};
        pass.visit(c->gameObject(), {{0, 0}, screen / scale}, {}, true);
    }
    return frame;
}

GameObject* pointerHandlerOf(GameObject& object) {
    // The cast goes sideways, from the handler interface to a Component base it does not itself
    // have, so a handler's class must derive from both.
    for (Transform* t = &object.transform(); t; t = t->parent())
        for (PointerHandler* h : t->gameObject().getComponents<PointerHandler>())
            if (dynamic_cast<Component*>(h)->isActiveAndEnabled()) return &t->gameObject();
    return nullptr;
}

Hit hitTest(const UiFrame& frame, Vec2 point) {
    for (auto it = frame.items.rbegin(); it != frame.items.rend(); ++it) {
        if (!it->graphic->raycastTarget || !it->rect.contains(point)) continue;
        GameObject& o = it->graphic->gameObject();
        return {&o, pointerHandlerOf(o)};
    }
    return {};
}

} // namespace rr::ui
