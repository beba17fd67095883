#pragma once
// The route fixture level with physics on the shared level fixture, one frame in: the level
// controller has spawned a floating bike at the spawn point; tests put the bike where they
// want it and run frames.
#include "tests/support/LevelWorld.h"
#include "tests/support/VecExpect.h"

namespace rr::test {

struct TrackLevel : LevelWorld {
    explicit TrackLevel(int mode = 0)
        : LevelWorld({RR_TEST_DATA_DIR "/fixtures/content", 1, Physics::On, {{"mode", mode}}}) {
        frames(1);  // the level controller spawns the bike in its start
    }

    // Puts the bike at `at`, moving at `velocity`, and runs `n` frames.
    void rideFrom(const Vec3& at, const Vec3& velocity = Vec3(0), int n = 2) {
        placeBike(at, 0, velocity);
        frames(n);
    }
    // Past the first second, in which the reset component is blind.
    void pastBlindSecond() { frames(70); }
};

} // namespace rr::test
