#pragma once
#include <string>
#include <string_view>

namespace rr {

class GameObject;
class World;

// Names an object by its place in the world's tree, the same in every run of the same level
// whatever the screen's size: from its root down, each step the object's name and its place
// among the siblings (or roots) of that name, "LevelUI:0/Controls:0/GasButton:0". A replay
// finds the widget a recorded press fell on by it.
std::string uiTargetPath(const GameObject& object);
// The object `path` names, null when there is none now.
GameObject* findUiTarget(World& world, std::string_view path);

} // namespace rr
