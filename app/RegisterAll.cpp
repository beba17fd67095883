#include "app/RegisterAll.h"

#include "engine/scene/Registry.h"

namespace rr {

void registerAllTypes(Registry& registry) { registerSceneTypes(registry); }

} // namespace rr
