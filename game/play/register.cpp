#include "game/play/register.h"

#include "engine/scene/Registry.h"
#include "game/play/GameControllerScript.h"

namespace rr {

void registerPlayTypes(Registry& registry) { registry.add<GameControllerScript>("GameControllerScript"); }

} // namespace rr
