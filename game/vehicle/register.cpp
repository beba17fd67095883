#include "game/vehicle/register.h"

#include "engine/scene/Registry.h"
#include "game/vehicle/AutoRider.h"
#include "game/vehicle/PlayerBikeInput.h"

namespace rr {

void registerVehicleTypes(Registry& registry) {
    registry.add<PlayerBikeInput>("PlayerBikeInput");
    registry.add<AutoRider>("AutoRider");
}

} // namespace rr
