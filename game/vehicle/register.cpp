#include "game/vehicle/register.h"

#include "engine/scene/Registry.h"
#include "game/vehicle/PlayerBikeInput.h"

namespace rr {

void registerVehicleTypes(Registry& registry) { registry.add<PlayerBikeInput>("PlayerBikeInput"); }

} // namespace rr
