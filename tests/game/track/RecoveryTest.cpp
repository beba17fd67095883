// Putting the bike back: the level's spawn point before any checkpoint, the hazards that call
// the reset, the blind first second, the "F" key, the nearest fixed point of carReset1 and the
// class-wide point of checkPointReset.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/Log.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/WheelCollider.h"
#include "game/track/CarReset.h"
#include "game/track/CarReset1.h"
#include "game/track/Hazards.h"
#include "kit/bike/BikeController.h"
#include "kit/bike/RiderAnimation.h"
#include "tests/game/track/RouteLevel.h"

namespace rr {
namespace {

using test::expectNear;
using test::TrackLevel;

const Vec3 kSpawn{0, 1, -20};

void expectAtSpawn(TrackLevel& l) {
    expectNear(l.bike().transform().position(), kSpawn, 1e-2f);
    EXPECT_LT(angleBetween(l.bike().transform().rotation(), fromEuler({0, 10, 0})), 0.01f);
    expectNear(l.bikeBody().velocity(), Vec3(0), 1e-3f);
}

struct HazardCase {
    const char* name;
    float x;  // where the hazard stands in the fixture; the bike rides into it along +X
};
void PrintTo(const HazardCase& c, std::ostream* os) { *os << c.name; }

class Hazard : public ::testing::TestWithParam<HazardCase> {};

TEST_P(Hazard, HitBeforeAnyCheckpointPutsTheBikeBackAtTheSpawnPoint) {
    TrackLevel l;
    l.pastBlindSecond();
    l.rideFrom({GetParam().x - 3, 1, 0}, {12, 0, 0}, 30);
    expectAtSpawn(l);
    EXPECT_EQ(l.world->classWide<RiderAnimation::Shared>().crashCount, 0) << "a hazard is no crash";
}

// Gives the level's floating bike a bike controller on two wheels, rides it up through the
// gears into a wall far off the course and leaves it crashed there.
BikeController& crashInAHighGear(TrackLevel& l) {
    GameObject& bike = l.bike();
    for (float z : {-0.7f, 0.7f}) {
        GameObject& wheel = l.world->createObject(z < 0 ? "RearWheel" : "FrontWheel", &bike.transform());
        wheel.transform().setLocalPosition({0, -0.5f, z});
        wheel.addComponent<WheelCollider>()->radius = 0.33f;
    }
    auto& controller = *bike.addComponent<BikeController>();
    GameObject& wall = l.world->createObject("Wall");
    wall.transform().setPosition({-100, 1, -70});
    wall.addComponent<BoxCollider>()->setSize({6, 6, 1});
    l.placeBike({-100, 1, -100}, 0, {0, 0, 25});
    for (int i = 0; i < 120 && !controller.crashed(); ++i) {
        controller.input.throttle = 1;
        l.frames(1);
    }
    return controller;
}

TEST_P(Hazard, ClearsTheCrashAndTheGearOfTheBikeItPutsBack) {
    TrackLevel l;
    l.pastBlindSecond();
    BikeController& bike = crashInAHighGear(l);
    ASSERT_TRUE(bike.crashed());
    ASSERT_GT(bike.currentGear(), 1);
    // Looked at in the frame it is put back: standing, the gearbox would soon be down to first
    // gear by itself.
    l.placeBike({GetParam().x - 3, 1, 0}, 0, {12, 0, 0});
    for (int i = 0; i < 30 && glm::distance(l.bike().transform().position(), kSpawn) > 0.1f; ++i) l.frames(1);
    expectAtSpawn(l);
    EXPECT_FALSE(bike.crashed());
    EXPECT_EQ(bike.currentGear(), 1);
    l.frames(30);
    EXPECT_FALSE(bike.crashed()) << "crashed by the hazard's hit after all";
}

INSTANTIATE_TEST_SUITE_P(Kinds, Hazard,
                         ::testing::Values(HazardCase{"ObstacleCollision", 20}, HazardCase{"IsGroundedSolid", 40},
                                           HazardCase{"IsGroundedTrigger", 60}, HazardCase{"carResetScript", 80}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CarReset, IsBlindForItsFirstSecond) {
    TrackLevel l;
    l.rideFrom({17, 1, 0}, {12, 0, 0}, 30);  // into the obstacle within the first second
    EXPECT_GT(l.bike().transform().position().x, 5);
    l.world->findObjectOfType<carReset>()->ResetCar();
    EXPECT_GT(l.bike().transform().position().x, 5);
}

TEST(CarReset, TheFKeyResetsWithoutDeveloperKeys) {
    TrackLevel l;
    ASSERT_FALSE(GameControllerScript::shared(*l.world).developerKeys);
    l.pastBlindSecond();
    l.rideFrom({5, 1, 5}, {3, 0, 3}, 1);
    l.input.pressKey(Key::F);
    l.frames(1);
    expectAtSpawn(l);
}

TEST(CarReset, RaisesCarResetEventWithEachReset) {
    TrackLevel l;
    l.pastBlindSecond();
    auto* reset = l.world->findObjectOfType<carReset>();
    // A listener whose call leaves a line in the log: the level controller's playSound with a
    // code outside its table.
    reset->CarResetEvent.calls.push_back({Ref<GameObject>(&l.object("GameController")), "GameControllerScript", "playSound", 9});
    l.rideFrom({5, 1, 5}, {3, 0, 3}, 1);
    reset->ResetCar();
    EXPECT_TRUE(l.log.contains("Wrong entry in playSound"));
    expectAtSpawn(l);
}

TEST(CarReset, ResetsTheBikeRiddenNowAfterItWasSwapped) {
    TrackLevel l;
    l.pastBlindSecond();  // the reset component has taken the first bike
    GameObject& first = l.bike();
    // The level controller's bike changes (a transformation does that): a new body elsewhere.
    GameObject& second = l.world->createObject("SecondBike");
    second.setTag("Player");
    auto* body = second.addComponent<Rigidbody>();
    body->setUseGravity(false);
    second.transform().setPosition({30, 1, 30});
    body->setVelocity({3, 0, 3});
    l.gc().playerRef = Ref<GameObject>(&second);
    first.transform().setPosition({5, 1, 5});

    l.world->findObjectOfType<carReset>()->ResetCar();
    expectNear(second.transform().position(), kSpawn, 1e-2f);
    EXPECT_LT(angleBetween(second.transform().rotation(), fromEuler({0, 10, 0})), 0.01f);
    expectNear(body->velocity(), Vec3(0), 1e-3f);
    expectNear(first.transform().position(), {5, 1, 5}, 1e-3f);  // the old bike is left alone
}

// ---- hazards waiting for the reset component ---------------------------------------------

TEST(HazardLookup, KeepsLookingEveryThreeSecondsUntilTheResetComponentExists) {
    test::TestWorld w;
    auto* obstacle = w->createObject("Obstacle").addComponent<ObstacleCollision>();
    auto* ground = w->createObject("Ground").addComponent<IsGrounded>();
    auto* zone = w->createObject("Zone").addComponent<carResetScript>();
    w.frames(60);
    GameObject& holder = w->createObject("ResetHolder");
    holder.setTag("carReset");
    holder.addComponent<carReset>();
    w.frames(60);  // 2 s in: not looked again yet
    EXPECT_FALSE(obstacle->carReset);
    EXPECT_FALSE(ground->GameManager);
    w.frames(70);  // past 3 s
    EXPECT_EQ(obstacle->carReset.get(), &holder);
    EXPECT_EQ(ground->GameManager.get(), holder.getComponent<carReset>());
    EXPECT_FALSE(zone->carReset) << "carResetScript looks once, at start";
}

// ---- carReset1 and checkPointReset ---------------------------------------------------------

struct FixedPoints : test::TestWorld {
    GameObject& bike = world->createObject("Bike");
    Rigidbody* body;
    GameObject& points = world->createObject("ResetPoints");

    FixedPoints() {
        world->addModule<PhysicsWorld>(*world);
        bike.setTag("Player");
        body = bike.addComponent<Rigidbody>();
        body->setUseGravity(false);
        bike.addComponent<BoxCollider>();
        // Distances 30, 10 and 10 from the bike at the origin, each with its own heading.
        const Vec3 at[3] = {{30, 0, 0}, {0, 0, 10}, {-10, 0, 0}};
        const float yaw[3] = {0, 135, 250};
        for (int i = 0; i < 3; ++i) {
            GameObject& p = world->createObject("Point" + std::to_string(i), &points.transform());
            p.transform().setPositionAndRotation(at[i], fromEuler({5, yaw[i], 0}));
        }
    }
    void crash() {
        bike.transform().setPositionAndRotation({0, 0, 0}, fromEuler({30, 100, 60}));
        body->setVelocity({5, 1, -2});
    }
};

TEST(CarReset1, PicksTheFirstOfTwoEqualNearestPointsAndStandsTheBikeUprightOnItsHeading) {
    FixedPoints f;
    auto* reset = f.points.addComponent<carReset1>();
    reset->resetParent = Ref<Transform>(&f.points.transform());
    f.frames(1);
    f.crash();
    reset->ResetCar();  // blind for 5 s
    expectNear(f.body->velocity(), {5, 1, -2});
    f.frames(310);
    f.crash();
    reset->ResetCar();
    ASSERT_EQ(reset->closestTransform(), f.points.transform().child(1));
    expectNear(f.bike.transform().position(), {0, 0, 10});
    EXPECT_LT(angleBetween(f.bike.transform().rotation(), fromEuler({0, 135, 0})), 0.01f);
    expectNear(f.body->velocity(), Vec3(0));
}

TEST(CarReset1, AnswersTheFKeyAndDoesNothingWithoutPoints) {
    FixedPoints f;
    auto& input = f.world->addModule<Input>();
    auto* reset = f.points.addComponent<carReset1>();  // no resetParent: no points
    f.frames(310);
    f.crash();
    input.pressKey(Key::F);
    f.frames(1);
    EXPECT_EQ(reset->closestTransform(), nullptr);
    expectNear(f.body->velocity(), {5, 1, -2});  // it rides on
    reset->resetParent = Ref<Transform>(&f.points.transform());
    reset->start();
    f.frames(310);
    f.crash();
    input.pressKey(Key::F);
    f.frames(1);
    expectNear(f.bike.transform().position(), {0, 0, 10}, 1e-2f);
}

TEST(CheckPointReset, MovesTheBikeToTheClassWidePointKeepingItsRotation) {
    FixedPoints f;
    auto* reset = f.points.addComponent<checkPointReset>();
    f.frames(310);
    f.crash();
    f.bike.transform().setPosition({4, 4, 4});
    const Quat rotation = f.bike.transform().rotation();
    reset->ResetCar();
    EXPECT_TRUE(f.log.contains("in reset function (0.00, 0.00, 0.00)"));
    expectNear(f.bike.transform().position(), Vec3(0));
    EXPECT_LT(angleBetween(f.bike.transform().rotation(), rotation), 0.01f);
    expectNear(f.body->velocity(), Vec3(0));
}

} // namespace
} // namespace rr
