#pragma once
// The play tests' two fixture levels on the shared level fixture: the level controller's level
// (fixtures/content, no physics, one scene per build index) and the goals and hazards course
// (goals_fixtures/content, with physics), whose bike is a floating box the tests place, turn
// and push into the triggers along the course.
#include <map>
#include <string>

#include "tests/support/LevelWorld.h"

namespace rr::test {

struct Level : LevelWorld {
    explicit Level(int buildIndex, const std::map<std::string, int>& prefsBefore = {})
        : LevelWorld({RR_TEST_DATA_DIR "/fixtures/content", buildIndex, Physics::Off, prefsBefore}) {}
};

// Where the goals course's goals and hazards stand.
namespace course {
inline const Vec3 kFinish{0, 0, 0};
inline const Vec3 kReverseZone{20, 0, 0};
inline const Vec3 kFinale{40, 0, 0};
inline const Vec3 kStars[] = {{60, 0, 0}, {65, 0, 0}, {70, 0, 0}};
inline const Vec3 kWater{0, 0, 40};  // the fence stands just behind it, at z 44
inline const Vec3 kCliff{40, 0, 40};
inline const Vec3 kBarrel{60, 0, 40};
inline const Vec3 kTrailerDeck{80, 0, 40};
inline const Vec3 kCoin1{0, 0, 80};
inline const Vec3 kLogger{20, 0, 80};
} // namespace course

struct GoalsLevel : LevelWorld {
    explicit GoalsLevel(int gameMode = 0, int cash = 0)
        : LevelWorld({RR_TEST_DATA_DIR "/goals_fixtures/content", 1, Physics::On, {{"mode", gameMode}, {"Cash", cash}}}) {}

    // Somewhere nothing is.
    void parkBikeAway() { placeBike({0, 0, -100}); }
    int cash() { return prefs.getInt("Cash"); }
};

} // namespace rr::test
