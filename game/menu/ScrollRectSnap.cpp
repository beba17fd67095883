/*
 * Takes two measurements from a row of buttons: a spacing read once in awake from anchored
 * positions, and per-button distances worked out again every update from laid-out rectangles. Both
 * reach a button through rectOf and skip an entry that yields no rectangle. The results stay in
 * the component's fields.
 */
#include "game/menu/ScrollRectSnap.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace rr {

namespace {

// Null when the reference is empty or the button's object has no RectTransform, so callers test
// the result.
ui::RectTransform* rectOf(const Ref<ui::Button>& button) {
    const ui::Button* b = button.get();
    return b ? b->gameObject().getComponent<ui::RectTransform>() : nullptr;
}

// The horizontal middle of a laid-out rectangle, in canvas units.
float middleX(const ui::RectTransform& r) { return r.rect().center().x / (r.scale() > 0 ? r.scale() : 1); }

} // namespace

void ScrollRectSnap::describe(TypeInfo<ScrollRectSnap>& t) {
    t.field("Panel", &ScrollRectSnap::Panel)
        .field("Btns", &ScrollRectSnap::Btns)
        .field("Center", &ScrollRectSnap::Center)
        .field("distance", &ScrollRectSnap::distance)
        .field("dragging", &ScrollRectSnap::dragging)
        .field("bttnDistance", &ScrollRectSnap::bttnDistance)
        .field("minButtonNum", &ScrollRectSnap::minButtonNum);
}

void ScrollRectSnap::awake() {
    distance.assign(Btns.size(), 0);
    // The spacing as authored: the buttons' anchored positions, known before any layout.
    const ui::RectTransform* first = Btns.size() > 1 ? rectOf(Btns[0]) : nullptr;
    const ui::RectTransform* second = Btns.size() > 1 ? rectOf(Btns[1]) : nullptr;
    // Rounded to a whole unit with the sign dropped: buttons at x = 100 and x = -150.4 give 250.
    if (first && second)
        bttnDistance = static_cast<int>(std::lround(std::abs(second->anchoredPosition.x - first->anchoredPosition.x)));
    world().log().write("bttnDistance " + std::to_string(bttnDistance));
}

void ScrollRectSnap::update() {
    const ui::RectTransform* center = Center.get();
    if (!center) return;
    // Matches the length to Btns again, so that distance[i] stays in range if the list changed
    // after awake. A button without a rectangle keeps its previous figure.
    distance.resize(Btns.size());
    for (size_t i = 0; i < Btns.size(); ++i)
        if (const ui::RectTransform* r = rectOf(Btns[i])) distance[i] = std::abs(middleX(*center) - middleX(*r));
}

} // namespace rr
