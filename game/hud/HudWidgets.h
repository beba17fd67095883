#pragma once
// Small pieces of head-up display made in code, for what a level shows beside its own panels:
// labels next to its figures, the notice line, the settings overlay.
#include <string>

#include "engine/core/Math.h"

namespace rr {

class GameObject;
class World;
enum class TextAnchor;
namespace ui {
class Text;
class Image;
class Button;
}

namespace hud {

// A screen-covering canvas of its own, drawn above the level's (sortingOrder), scaled like the
// level's canvases (1280 x 720 reference).
GameObject& makeCanvas(World& world, const std::string& name, int sortingOrder);

ui::Image& makePanel(GameObject& parent, const std::string& name, Color color);
// A rounded button with a centred label.
ui::Button& makeButton(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                       const std::string& label);

// The child of `parent` named `name`, inactive ones too; null when none.
GameObject* childNamed(GameObject& parent, const std::string& name);

} // namespace hud
} // namespace rr
