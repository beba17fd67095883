#include "engine/scene/Registry.h"

namespace rr {

// The scene folder loads the types other folders declare and has none of its own; the
// function keeps every folder's registration alike for the app.
void registerSceneTypes(Registry&) {}

} // namespace rr
