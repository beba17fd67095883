/*
 * Adds the five service component types to the registry. The name "AdsERInGame" is also spelled
 * out in the call that type adds to OnRewardGranted, so change the two together.
 */
#include "game/services/register.h"

#include "engine/scene/Registry.h"
#include "game/services/AdsEventResponder.h"
#include "game/services/CustomNotifications.h"
#include "game/services/Game_Analytics_Script.h"
#include "game/services/ShowReviewManager.h"

namespace rr {

void registerServicesTypes(Registry& registry) {
    registry.add<ShowReviewManager>("ShowReviewManager");
    registry.add<CustomNotifications>("CustomNotifications");
    registry.add<Game_Analytics_Script>("Game_Analytics_Script");
    registry.add<AdsEventResponder>("AdsEventResponder");
    registry.add<AdsERInGame>("AdsERInGame");
}

} // namespace rr
