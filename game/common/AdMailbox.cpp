#include "game/common/AdMailbox.h"

#include "engine/core/PrefsStore.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/common/PrefsKeys.h"

namespace rr {

bool requestAd(World& world, const char* flagKey) {
    // Tested before the write, so an offline call leaves the flag as it was, even at 1 from an
    // earlier request.
    if (!world.platform().isOnline()) return false;
    world.prefs().setInt(flagKey, 1);
    return true;
}

// The reward flag is not among these, so a pending reward request outlives the call.
void clearInterstitialRequests(World& world) {
    PrefsStore& p = world.prefs();
    p.setInt(keys::kPauseAdCall, 0);
    p.setInt(keys::kLvlCompleteAdCall, 0);
    p.setInt(keys::kLvlFailedAdCall, 0);
    p.setInt(keys::kLoadAdCall, 0);
}

} // namespace rr
