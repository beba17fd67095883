/*
 * Creates child objects with a RectTransform, and optionally a Text, already placed under a
 * parent.
 */
#include "engine/ui/UiBuilders.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace rr::ui {

GameObject& addRect(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject& o = parent.world().createObject(name, &parent.transform());
    auto* rt = o.addComponent<RectTransform>();
    // Anchors and pivot share one point, so anchor {1, 1} with pos {0, 0} puts the rectangle's
    // corner on the parent's same corner, whatever its size.
    rt->setAnchors(anchor, anchor);
    rt->pivot = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return o;
}

Text& addText(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, const std::string& text,
              int fontSize, TextAnchor alignment) {
    auto* t = addRect(parent, name, anchor, pos, size).addComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = alignment;
    t->raycastTarget = false;
    return *t;
}

} // namespace rr::ui
