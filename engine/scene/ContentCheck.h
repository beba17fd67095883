#pragma once
#include <string>
#include <vector>

#include "engine/scene/SceneError.h"

namespace rr {

class Registry;

// Every error of a content folder: its build.json, every scene it lists and every template
// those name (each template reported once). Builds and keeps nothing.
std::vector<SceneError> checkContent(const Registry& registry, const std::string& contentRoot);

} // namespace rr
