// The handling maths: lean and pitch readings, the balancing lean, the steering lock and the
// crash watch.
#include <gtest/gtest.h>

#include <cmath>

#include "kit/bike/BikeDynamics.h"

namespace rr {
namespace {

using namespace bike;

TEST(BikeDynamics, AnglesReadInTheEngineConvention) {
    // A negative Z banks to the right, a negative X lifts the nose; the heading does not matter.
    for (float heading : {0.0f, 90.0f, 215.0f}) {
        EXPECT_NEAR(leanAngle(fromEuler({0, heading, -20})), 20, 1e-3f) << heading;
        EXPECT_NEAR(leanAngle(fromEuler({0, heading, 35})), -35, 1e-3f) << heading;
        EXPECT_NEAR(pitchAngle(fromEuler({-10, heading, 0})), 10, 1e-3f) << heading;
        EXPECT_NEAR(tiltAngle(fromEuler({0, heading, -20})), 20, 1e-3f) << heading;
    }
    // Lean is measured square to the forward axis, so a pitched bike reads its own lean.
    EXPECT_NEAR(leanAngle(fromEuler({-25, 0, -15})), 15, 1e-3f);
    EXPECT_NEAR(std::abs(leanAngle(fromEuler({0, 0, 180}))), 180, 1e-3f);
    // Nose straight up: no lean to speak of.
    EXPECT_EQ(leanAngle(fromEuler({-90, 0, 30})), 0);
}

TEST(BikeDynamics, BalancingLeanFollowsSpeedAndSteeringWithinTheLimit) {
    EXPECT_NEAR(balancingLean(5, 10, 1.4f, 42), 17.79f, 0.02f);
    EXPECT_NEAR(balancingLean(5, -10, 1.4f, 42), -17.79f, 0.02f);
    EXPECT_FLOAT_EQ(balancingLean(20, 10, 1.4f, 42), 42);
    EXPECT_FLOAT_EQ(balancingLean(0, 30, 1.4f, 42), 0);
    EXPECT_FLOAT_EQ(balancingLean(10, 0, 1.4f, 42), 0);
    EXPECT_FLOAT_EQ(balancingLean(std::nanf(""), 10, 1.4f, 42), 0);
    EXPECT_FLOAT_EQ(balancingLean(10, 10, 0, 42), 0);
}

TEST(BikeDynamics, SteeringLockEasesDownWithSpeed) {
    EXPECT_FLOAT_EQ(steeringLock(0, 32, 5, 110), 32);
    EXPECT_FLOAT_EQ(steeringLock(110, 32, 5, 110), 5);
    EXPECT_FLOAT_EQ(steeringLock(200, 32, 5, 110), 5);
    float last = 33;
    for (float kmh = 0; kmh <= 110; kmh += 10) {
        const float lock = steeringLock(kmh, 32, 5, 110);
        EXPECT_LT(lock, last);
        last = lock;
    }
    EXPECT_FLOAT_EQ(steeringLock(-40, 32, 5, 110), steeringLock(40, 32, 5, 110));
}

// A stretch of steps and whether it ends crashed.
struct TiltCase {
    const char* name;
    float tilt;
    bool touching;
    float seconds;
    bool crashed;
};

class CrashTilt : public ::testing::TestWithParam<TiltCase> {};

TEST_P(CrashTilt, NeedsTiltContactAndTime) {
    CrashWatch w;
    const TiltCase& k = GetParam();
    for (int i = 0; i < static_cast<int>(std::lround(k.seconds / 0.02f)); ++i) w.step(k.tilt, k.touching, 0.02f);
    EXPECT_EQ(w.crashed(), k.crashed);
}

INSTANTIATE_TEST_SUITE_P(BikeDynamics, CrashTilt,
                         ::testing::Values(TiltCase{"lyingLongEnough", 85, true, 0.7f, true},
                                           TiltCase{"lyingBriefly", 85, true, 0.4f, false},
                                           TiltCase{"leaningHard", 60, true, 5, false},
                                           TiltCase{"flippingInTheAir", 170, false, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BikeDynamics, CrashWatchCountsOnlyUnbrokenTiltAndHardKnocksOffTheWheels) {
    CrashWatch w;
    for (int i = 0; i < 20; ++i) w.step(85, true, 0.02f);
    w.step(10, true, 0.02f);  // back up: the count starts again
    for (int i = 0; i < 20; ++i) w.step(85, true, 0.02f);
    EXPECT_FALSE(w.crashed());

    EXPECT_FALSE(w.knock({0, 1, 0}, {0, 1, 0}, 12));  // a hard landing on the wheels
    EXPECT_FALSE(w.knock({0, 1, 0}, {0, -1, 0}, 3));  // a soft touch on its back
    EXPECT_TRUE(w.knock({0, 1, 0}, {0, -1, 0}, 7));   // landing on its back
    EXPECT_TRUE(w.crashed());
    w.reset();
    EXPECT_FALSE(w.crashed());
    EXPECT_TRUE(w.knock({0, 0, -1}, {0, 1, 0}, 9));  // head on into a wall
}

} // namespace
} // namespace rr
