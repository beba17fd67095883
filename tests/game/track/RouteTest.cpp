// The route of checkpoints: the arrow's target, which checkpoint shows and can be entered, the
// finish that opens at the end, the time bonus and the respawn point a checkpoint saves.
#include <gtest/gtest.h>

#include "engine/core/InterfaceRef.h"
#include "engine/physics/PrimitiveColliders.h"
#include "game/play/FinalDestination.h"
#include "game/track/CarReset.h"
#include "game/track/Checkpoints.h"
#include "game/track/EnterCheckpoint.h"
#include "game/track/LookAtDest.h"
#include "tests/game/track/RouteLevel.h"

namespace rr {
namespace {

using test::expectNear;
using test::TrackLevel;

const Vec3 kCheckpoint1{0, 1, 0}, kCheckpoint2{0, 1, 20}, kFinish{0, 1, 40};

struct Route : TrackLevel {
    using TrackLevel::TrackLevel;
    Transform* arrowTarget() { return world->findObjectOfType<lookAtDest>()->Target.get(); }
    int count() { return world->classWide<Checkpoints::Shared>().checkpointCount; }
    bool finishOpen() { return object("Finish").getComponent<BoxCollider>()->enabled(); }
    bool shown(const std::string& checkpoint) {
        GameObject& cp = object(checkpoint);
        for (int i = 0; i < 3; ++i)
            if (cp.transform().child(i)->gameObject().activeSelf() != cp.getComponent<BoxCollider>()->enabled())
                ADD_FAILURE() << checkpoint << ": its visuals and its collider disagree";
        return cp.getComponent<BoxCollider>()->enabled();
    }
    int timesLogged(const std::string& line) {
        int n = 0;
        for (const auto& l : log.captured()) n += l == line;
        return n;
    }
};

TEST(CheckpointRoute, TwoCheckpointsThenTheFinishInOrder) {
    Route r;
    r.frames(1);
    EXPECT_EQ(r.arrowTarget(), &r.object("Checkpoint1").transform());
    EXPECT_EQ(r.count(), 3);
    EXPECT_TRUE(r.shown("Checkpoint1"));
    EXPECT_FALSE(r.shown("Checkpoint2"));
    EXPECT_FALSE(r.finishOpen());

    // The second checkpoint is not current yet: riding through it changes nothing.
    r.rideFrom(kCheckpoint2);
    EXPECT_EQ(r.count(), 3);
    EXPECT_EQ(r.arrowTarget(), &r.object("Checkpoint1").transform());

    r.rideFrom(kCheckpoint1);
    EXPECT_EQ(r.arrowTarget(), &r.object("Checkpoint2").transform());
    EXPECT_EQ(r.count(), 2);  // once, though two of the bike's colliders entered together
    EXPECT_FALSE(r.shown("Checkpoint1"));
    EXPECT_TRUE(r.shown("Checkpoint2"));
    EXPECT_FALSE(r.finishOpen());
    EXPECT_FALSE(r.log.contains("DONE"));
    r.frames(10);
    EXPECT_EQ(r.find("Checkpoint1"), nullptr) << "a passed checkpoint goes 0.1 s later";

    r.rideFrom(kCheckpoint2);
    EXPECT_EQ(r.arrowTarget(), &r.object("Finish").transform());
    EXPECT_EQ(r.count(), 1);
    EXPECT_TRUE(r.log.contains("DONE"));
    EXPECT_TRUE(r.finishOpen());
    r.frames(10);
    EXPECT_EQ(r.timesLogged("------------------------- over here ---------------- "), 1);

    r.rideFrom(kFinish);
    EXPECT_TRUE(r.object("Finish").getComponent<FinalDestination>()->holding()) << "the finish accepts the bike";
}

TEST(CheckpointRoute, TheArrowTurnsTowardsItsTargetAboutTheVerticalOnly) {
    Route r;
    GameObject& arrow = r.object("Arrow");
    arrow.transform().setPosition({10, 5, 0});  // above and to the right of checkpoint 1
    r.frames(120);
    const Vec3 f = arrow.transform().forward();
    EXPECT_NEAR(f.y, 0, 1e-3f);
    expectNear(f, {-1, 0, 0}, 1e-2f);
    arrow.getComponent<lookAtDest>()->smooth = false;
    r.frames(1);
    expectNear(arrow.transform().forward(), glm::normalize(kCheckpoint1 - Vec3(10, 5, 0)));
}

TEST(CheckpointRoute, PassingACheckpointInExpertModeAddsTenSeconds) {
    Route r(1);
    r.frames(1);
    GameControllerScript::shared(*r.world).presentLevelTimer = 20;
    r.rideFrom(kCheckpoint1);
    EXPECT_FLOAT_EQ(GameControllerScript::shared(*r.world).presentLevelTimer, 30);
    EXPECT_TRUE(r.object("SavedText").activeSelf());
}

TEST(CheckpointRoute, ACrashAfterTheSecondCheckpointPutsTheBikeThereFacingItsWay) {
    Route r;
    r.pastBlindSecond();
    r.rideFrom(kCheckpoint1);
    r.rideFrom(kCheckpoint2);
    r.frames(10);  // both checkpoints are gone: the respawn point outlives them
    r.rideFrom({7, 3, 33}, {4, -9, 12});
    r.bike().transform().setRotation(fromEuler({50, 200, 80}));
    r.bikeBody().setAngularVelocity({3, 1, 2});

    // What the rider's crash sequence calls: the one BikeResetter in the scene.
    InterfaceRef<BikeResetter> resetter = findInterface<BikeResetter>(*r.world);
    ASSERT_TRUE(resetter);
    resetter->ResetCar();
    expectNear(r.bike().transform().position(), kCheckpoint2);
    EXPECT_LT(angleBetween(r.bike().transform().rotation(), fromEuler({0, 60, 0})), 0.01f);
    expectNear(r.bikeBody().velocity(), Vec3(0));
    expectNear(r.bikeBody().angularVelocity(), Vec3(0));
    r.frames(1);
    expectNear(r.bike().transform().position(), kCheckpoint2, 1e-2f);  // it stays put after a step
}

TEST(CheckpointRoute, ARouteHoldingOnlyItsFinishOpensTheFinishInItsFirstFrame) {
    Route r;
    r.frames(1);
    // Take both checkpoints out of the route before a second route starts on what is left.
    for (const char* name : {"Checkpoint1", "Checkpoint2"}) {
        r.object(name).transform().setParent(nullptr);
        r.world->destroy(r.object(name));
    }
    auto* route = r.object("Route").getComponent<Checkpoints>();
    route->start();
    r.frames(1);
    EXPECT_EQ(r.count(), 1);
    EXPECT_TRUE(r.finishOpen());
    EXPECT_TRUE(r.log.contains("------------------------- over here ---------------- "));
    // No next child after the finish: the count falls, the arrow stays on the finish.
    route->changeTarget();
    EXPECT_EQ(r.arrowTarget(), &r.object("Finish").transform());
}

} // namespace
} // namespace rr
