// A vehicle's shadow shows while its trigger is on a city road, once it has looked its shadows up.
#include <gtest/gtest.h>

#include "game/hud/ShadowControll.h"
#include "tests/support/LevelWorld.h"

namespace rr {
namespace {

struct RoadLevel : test::LevelWorld {
    explicit RoadLevel(int buildIndex)
        : LevelWorld({RR_TEST_DATA_DIR "/fixtures/content", buildIndex, test::Physics::On, {}}) {}
    void driveTo(float z) {
        object("Vehicle").transform().setPosition({0, 0.5f, z});
        frames(3);
    }
    bool truck() { return object("TruckShadow").activeSelf(); }
    bool trailer() { return object("TrailerShadow").activeSelf(); }
};

TEST(shadowControll, LeavingTheRoadInTheFirstTwoSecondsChangesNothing) {
    RoadLevel level(3);
    level.driveTo(50);  // onto the grass
    EXPECT_TRUE(level.truck());
    EXPECT_FALSE(level.object("ShadowSensor").getComponent<shadowControll>()->activateTrigger);
}

TEST(shadowControll, ShadowsFollowTheRoadAcrossItsPieces) {
    struct Case {
        int buildIndex;
        bool trailerFollows;
    };
    for (const Case c : {Case{3, true}, Case{2, false}}) {
        SCOPED_TRACE(c.buildIndex);
        RoadLevel level(c.buildIndex);
        level.seconds(2.1f);
        auto* control = level.object("ShadowSensor").getComponent<shadowControll>();
        ASSERT_TRUE(control->activateTrigger);
        EXPECT_EQ(control->truckShadow.get(), &level.object("TruckShadow"));
        EXPECT_EQ(static_cast<bool>(control->trailerShadow), c.trailerFollows);

        // 19.5 and 21 must leave no gap in the shadow between pieces, and 35 comes after 50 to
        // show that a hidden shadow returns.
        const struct Stop {
            float z;
            bool shadow;
        } stops[] = {{8, true}, {19.5f, true}, {21, true}, {30, true}, {50, false}, {35, true}, {60, false}};
        for (const Stop& s : stops) {
            level.driveTo(s.z);
            EXPECT_EQ(level.truck(), s.shadow) << "at z " << s.z;
            // Without a trailer in the scene its shadow is never touched.
            EXPECT_EQ(level.trailer(), c.trailerFollows ? s.shadow : true) << "at z " << s.z;
        }
    }
}

TEST(shadowControll, AVehicleOffTheRoadWhenItLooksUpHidesItsShadow) {
    RoadLevel level(3);
    level.driveTo(50);
    level.seconds(2.1f);
    // The vehicle left the road before the look-up, so the look-up itself has to notice that it is
    // off the road.
    EXPECT_FALSE(level.truck());
    level.driveTo(10);
    EXPECT_TRUE(level.truck());
}

} // namespace
} // namespace rr
