/*
 * Answers from the stored level counts at each call and keeps no state, so a newly written count
 * takes effect at the next query.
 */
#include "game/menu/ModeLocks.h"

#include "engine/core/PrefsStore.h"
#include "game/common/PrefsKeys.h"

namespace rr {

bool modeOpen(const PrefsStore& p, int option) {
    switch (option) {
    case modeOption::kCareer: return true;
    // The comparison is strict: a stored 2 keeps the mode shut, 3 opens it.
    case modeOption::kSuperhero: return p.getInt(keys::kLevelsClearedAmature) > 2;
    case modeOption::kFlying: return p.getInt(keys::kLevelsClearedSuperHero) > 3;
    case modeOption::kInfinite: return p.getInt(keys::kLevelsClearedFlying) > 2;
    case modeOption::kPortrait: return p.getInt(keys::kLevelsClearedSuperHero) > 5;
    case modeOption::kExpert: return p.getInt(keys::kLevelsClearedAmature) > 7;
    default: return false;
    }
}

} // namespace rr
