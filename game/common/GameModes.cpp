/*
 * Turns build indices into level numbers within a mode and raises that mode's open-level count in
 * the store. recordLevelProgress picks the count by the stored mode, so that key must still name
 * the mode of the cleared level; a mode outside its four cases records nothing.
 */
#include "game/common/GameModes.h"

#include "engine/core/PrefsStore.h"
#include "game/common/PrefsKeys.h"

namespace rr {

int modeBuildOffset(int gameMode, int careerTotalLevels, int superHeroTotalLevels) {
    switch (gameMode) {
    case mode::kSuperhero: return careerTotalLevels;
    // With 20 career and 10 superhero levels, build index 31 is flying level 1.
    case mode::kFlying: return careerTotalLevels + superHeroTotalLevels;
    default: return 0;
    }
}

int modeBuildOffset(const PrefsStore& prefs, int gameMode) {
    return modeBuildOffset(gameMode, prefs.getInt(keys::kCareerTotalLevels), prefs.getInt(keys::kSuperHeroTotalLevels));
}

namespace {

// Modes 2 and 3 grow by one step, and only when the highest open level is cleared.
void stepUp(PrefsStore& prefs, int levelNumber, const char* countKey, const char* totalKey) {
    const int open = prefs.getInt(countKey);
    // With 3 open, clearing level 3 gives 4 and clearing level 2 changes nothing; a count equal to
    // the total stays.
    if (levelNumber >= open && open != prefs.getInt(totalKey)) prefs.setInt(countKey, open + 1);
}

} // namespace

void recordLevelProgress(PrefsStore& prefs, int buildIndex) {
    const int gameMode = prefs.getInt(keys::kMode);
    switch (gameMode) {
    case mode::kCareer:
    case mode::kExpert: {
        const char* key = gameMode == mode::kCareer ? keys::kLevelsClearedAmature : keys::kLevelsClearedPro;
        // The offset here is 0, so clearing build index 5 stores 6, even straight from 3, where
        // stepUp would add one.
        if (buildIndex + 1 >= prefs.getInt(key)) prefs.setInt(key, buildIndex + 1);
        break;
    }
    case mode::kSuperhero:
        stepUp(prefs, buildIndex - modeBuildOffset(prefs, gameMode), keys::kLevelsClearedSuperHero,
               keys::kSuperHeroTotalLevels);
        break;
    case mode::kFlying:
        stepUp(prefs, buildIndex - modeBuildOffset(prefs, gameMode), keys::kLevelsClearedFlying, keys::kFlyingTotalLevels);
        break;
    default: break;
    }
}

} // namespace rr
