#include "engine/input/register.h"

namespace rr {

// Input is a world module, not a component: nothing for scene files to name.
void registerInputTypes(Registry&) {}

} // namespace rr
