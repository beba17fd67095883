/*
 * Fills the store in three independent blocks, each guarded by its own marker key, then writes the
 * level totals without a guard. A store that holds SecondTime but not ThirdTime skips the first
 * block and still gets its flying count.
 */
#include "game/common/FirstRun.h"

#include "engine/core/PrefsStore.h"
#include "game/common/PrefsKeys.h"

namespace rr {

void initialiseFirstRun(PrefsStore& p, int careerTotalLevels, int superHeroTotalLevels, int flyingTotalLevels) {
    if (!p.hasKey(keys::kSecondTime)) {
        p.setInt(keys::kSecondTime, 1);
        p.setInt(keys::kSound, 0);
        p.setInt(keys::kMusic, 0);
        // A store with this count but no SecondTime marker keeps its progress, though sound and
        // music above go back to 0.
        if (!p.hasKey(keys::kLevelsClearedAmature)) {
            p.setInt(keys::kLevelsClearedAmature, 1);
            p.setInt(keys::kLevelsClearedPro, 1);
            p.setInt(keys::vehicleOwned(0), 1);
        }
        if (!p.hasKey(keys::kCash)) p.setInt(keys::kCash, 1000);
    }
    if (!p.hasKey(keys::kThirdTime)) {
        p.setInt(keys::kThirdTime, 1);
        p.setInt(keys::kLevelsClearedFlying, 1);
    }
    if (!p.hasKey(keys::kFourthTime)) {
        p.setInt(keys::kFourthTime, 1);
        p.setInt(keys::kLevelsClearedSuperHero, 1);
        p.setInt(keys::playerOwned(0), 1);
    }
    p.setInt(keys::kCareerTotalLevels, careerTotalLevels);
    p.setInt(keys::kSuperHeroTotalLevels, superHeroTotalLevels);
    p.setInt(keys::kFlyingTotalLevels, flyingTotalLevels);
}

} // namespace rr
