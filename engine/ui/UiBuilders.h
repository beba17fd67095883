#pragma once
// Building UI in code: the two pieces every code-made overlay (HUD notices, ad cards, the
// review card) starts from, so that they lay out alike.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/TextLayout.h"

namespace rr {
class GameObject;
}

namespace rr::ui {

class Text;

// A rectangle of `size` at `pos` from the anchor point `anchor` (0 ... 1 of the parent), with
// the pivot at that same point, as a child of `parent`.
GameObject& addRect(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size);

// A text on such a rectangle. It is no raycast target, so it never takes a click from what
// lies under it.
Text& addText(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, const std::string& text,
              int fontSize, TextAnchor alignment = TextAnchor::MiddleCenter);

} // namespace rr::ui
