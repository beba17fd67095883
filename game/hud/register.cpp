#include "game/hud/register.h"

#include "engine/scene/Registry.h"
#include "game/hud/BikeGUI.h"

namespace rr {

void registerHudTypes(Registry& registry) { registry.add<BikeGUI>("BikeGUI"); }

} // namespace rr
