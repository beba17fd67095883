// The rider on the reference bike: the crash sequence against a level and a resetter the test
// plays, the crash counter, the stunt poses of the rider's state machine and the IK switch.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/WheelCollider.h"
#include "kit/bike/BikeInterfaces.h"
#include "kit/bike/RiderPoses.h"
#include "tests/kit/bike/BikeRig.h"

namespace rr {
namespace {

// Stands in for the game's level controller: counts game overs and, like the game, clears the
// rider's pending flag so the package calls once.
class FakeLevel : public Behaviour, public BikeLevel {
public:
    int threshold = 3;
    int gameOvers = 0;
    void gameOver() override {
        ++gameOvers;
        for (RiderAnimation* r : world().findObjectsOfType<RiderAnimation>(true)) r->pendingGameOver = false;
    }
    int crashesThreshold() const override { return threshold; }
};

// Stands in for the game's reset component: puts the bike back upright at its start.
class FakeResetter : public Behaviour, public BikeResetter {
public:
    Ref<GameObject> bike;
    Vec3 spot{0, 0.2f, 0};
    int resets = 0;
    void ResetCar() override {
        ++resets;
        GameObject* b = bike.get();
        if (!b) return;
        b->getComponent<Rigidbody>()->setVelocity({0, 0, 0});
        b->getComponent<Rigidbody>()->setAngularVelocity({0, 0, 0});
        b->transform().setPositionAndRotation(spot, kIdentity);
    }
};

struct Crashes : ::testing::Test {
    test::BikeRig rig;
    GameObject* bikeObject = nullptr;
    BikeController* bike = nullptr;
    RiderAnimation* rider = nullptr;
    FakeLevel* level = nullptr;
    FakeResetter* resetter = nullptr;

    void SetUp() override {
        rig.flatGround();
        GameObject& game = rig.w->createObject("Game");
        level = game.addComponent<FakeLevel>();
        resetter = game.addComponent<FakeResetter>();
        bikeObject = &rig.spawnBike({0, 0.2f, 0});
        resetter->bike = Ref<GameObject>(bikeObject);
        bike = bikeObject->getComponent<BikeController>();
        rider = bikeObject->getComponentInChildren<RiderAnimation>();
        ASSERT_NE(rider, nullptr);
        rig.run(0.5f);
    }
    void TearDown() override { EXPECT_TRUE(rig.posesFinite); }

    int crashCount() { return rig.w->classWide<RiderAnimation::Shared>().crashCount; }
    Transform* seat() { return bikeObject->transform().find("Seat"); }
    // Drops the bike on its back.
    void crash() {
        bike->transform().setPositionAndRotation(bike->transform().position() + Vec3(0, 2.5f, 0), fromEuler({0, 0, 180}));
        bike->body()->setVelocity({0, -3, 2});
        rig.run(1);
        ASSERT_TRUE(bike->crashed());
    }
};

TEST_F(Crashes, ACrashThrowsTheRiderThenResetsTheBikeAndCountsOnce) {
    EXPECT_EQ(crashCount(), 0);
    EXPECT_EQ(rider->transform().parent(), seat());
    crash();
    EXPECT_TRUE(rider->thrown());
    EXPECT_EQ(rider->transform().parent(), nullptr);  // tumbling on its own body
    EXPECT_NE(rider->gameObject().getComponent<Rigidbody>(), nullptr);
    EXPECT_TRUE(rider->animator()->isInState("Thrown"));
    EXPECT_EQ(resetter->resets, 0);

    rig.run(rider->restTime);  // the rest runs out
    EXPECT_EQ(resetter->resets, 1);
    EXPECT_EQ(crashCount(), 1);
    EXPECT_TRUE(rider->pendingGameOver);
    EXPECT_EQ(level->gameOvers, 0);
    EXPECT_FALSE(rider->thrown());
    EXPECT_EQ(rider->transform().parent(), seat());
    EXPECT_EQ(rider->gameObject().getComponent<Rigidbody>(), nullptr);
    EXPECT_FALSE(bike->crashed());

    rig.run(3);  // back on both wheels, and it rides again
    EXPECT_EQ(resetter->resets, 1);
    EXPECT_EQ(crashCount(), 1);
    EXPECT_TRUE(rider->animator()->isInState("Ride"));
    rig.run(2, [&] { bike->input.throttle = 1; });
    EXPECT_GT(bike->speedKmh(), 20);
    EXPECT_FALSE(bike->crashed());
}

// The thrown rider is no ground for its own bike: a wheel's ray that found it would take its
// tumbling for the motion of the ground, and the damper would fling the bike off. Back on the
// seat the rider is on its old layer again.
TEST_F(Crashes, TheBikesWheelsNeverStandOnItsThrownRider) {
    const int seated = rider->gameObject().layer();
    crash();
    ASSERT_TRUE(rider->thrown());
    EXPECT_EQ(rider->gameObject().layer(), kIgnoreRaycastLayer);
    // The bike upright over its rider, lying where the front wheel comes down.
    bike->transform().setPositionAndRotation({0, 1.2f, 40}, kIdentity);
    bike->body()->setVelocity({0, 0, 0});
    bike->body()->setAngularVelocity({0, 0, 0});
    WheelCollider& front = *bike->frontWheel;
    Vec3 under;
    Quat q;
    front.getWorldPose(under, q);
    rider->transform().setPositionAndRotation({under.x, 0.3f, under.z}, fromEuler({0, 0, 90}));
    bool onRider = false;
    rig.run(0.5f, [&] {
        WheelHit hit;
        onRider = onRider || (front.getGroundHit(hit) && hit.collider && &hit.collider->gameObject() == &rider->gameObject());
    });
    EXPECT_FALSE(onRider);
    rig.run(rider->restTime);
    ASSERT_FALSE(rider->thrown());
    EXPECT_EQ(rider->gameObject().layer(), seated);
}

TEST_F(Crashes, TheFourthCrashWithThresholdThreeEndsTheLevelOnce) {
    level->threshold = 3;
    for (int i = 1; i <= 3; ++i) {
        crash();
        rig.run(rider->restTime + 1.5f);
        EXPECT_EQ(resetter->resets, i);
        EXPECT_EQ(crashCount(), i);
        EXPECT_EQ(level->gameOvers, 0);
    }
    crash();
    rig.run(rider->restTime + 3);
    EXPECT_EQ(resetter->resets, 3);
    EXPECT_EQ(crashCount(), 3);
    EXPECT_EQ(level->gameOvers, 1);
    EXPECT_FALSE(rider->pendingGameOver);
    EXPECT_TRUE(rider->thrown());  // the level is over: nobody puts the bike back
}

TEST_F(Crashes, ANewRiderStartsTheCountAgain) {
    crash();
    rig.run(rider->restTime + 0.5f);
    ASSERT_EQ(crashCount(), 1);
    rig.spawnBike({5, 0.2f, 0});
    EXPECT_EQ(crashCount(), 0);
}

TEST_F(Crashes, WithoutAResetterTheRiderStaysDown) {
    resetter->setEnabled(false);
    rig.w->destroy(*resetter);
    rig.run(0.1f);
    crash();
    rig.run(rider->restTime + 0.5f);
    EXPECT_EQ(crashCount(), 0);
    EXPECT_TRUE(rider->thrown());
    EXPECT_TRUE(rig.w.log.contains("RiderAnimation on Rider: no BikeResetter to put the bike back"));
}

// The state machine's stunts and the poses they stand for.
struct StuntCase {
    int actionState;
    int animationNumber;
    const char* state;
};

TEST_F(Crashes, EachStuntPairPicksItsOwnPoseAndEndsBackOnTheBars) {
    Animator& a = *rider->animator();
    const StuntCase stunts[] = {{1, 1, "Superman"}, {1, 2, "NoHander"}, {2, 1, "NacNac"}, {2, 2, "HeelClicker"}};
    std::vector<Quat> leftArms;
    for (const StuntCase& s : stunts) {
        rider->ikEnabled = false;
        a.setInteger("actionState", s.actionState);
        a.setInteger("animationNumber", s.animationNumber);
        a.setBool("actionRequired", true);
        rig.run(1);
        EXPECT_TRUE(a.isInState(s.state)) << s.state;
        EXPECT_EQ(rider->targetPose(), s.state);
        EXPECT_FALSE(a.getBool("actionRequired"));  // taken up by the stunt
        leftArms.push_back(rider->transform().find("Hips/Torso/LeftArm")->localRotation());
        rig.run(2);
        EXPECT_TRUE(a.isInState("Ride")) << s.state;
    }
    // Four different poses: no two stunts hold the arm and leg the same way.
    for (size_t i = 0; i < leftArms.size(); ++i)
        for (size_t j = i + 1; j < leftArms.size(); ++j) {
            const RiderPose* p = riderPose(stunts[i].state);
            const RiderPose* q = riderPose(stunts[j].state);
            ASSERT_TRUE(p && q);
            bool differ = false;
            for (size_t k = 0; k < kRiderLimbs.size(); ++k) differ = differ || p->limbs[k] != q->limbs[k];
            EXPECT_TRUE(differ) << stunts[i].state << " and " << stunts[j].state;
        }
    EXPECT_GT(angleBetween(leftArms[0], leftArms[1]), 20);  // the figure really moved between them

    // An unknown pair does nothing.
    a.setInteger("actionState", 7);
    a.setBool("actionRequired", true);
    rig.run(0.5f);
    EXPECT_TRUE(a.isInState("Ride"));
}

TEST_F(Crashes, FlyingPoseAndFlyModeTakeTheFlyingPose) {
    Animator& a = *rider->animator();
    rider->flyingPose = true;
    rig.run(1);
    const Quat flying = rider->transform().find("Hips/Torso/LeftArm")->localRotation();
    EXPECT_LT(angleBetween(flying, fromEuler(riderPose("Fly")->limbs[2])), 5);
    rider->flyingPose = false;
    a.setBool("inFlyMode", true);
    a.setBool("actionRequired", true);
    rig.run(0.2f);
    EXPECT_TRUE(a.isInState("Fly"));
    a.setBool("inFlyMode", false);
    a.setBool("actionRequired", false);
    rig.run(0.2f);
    EXPECT_TRUE(a.isInState("Ride"));
}

TEST_F(Crashes, IkPutsTheHandsOnTheGripsAndTheFeetOnThePegs) {
    rig.run(0.5f);
    Transform& root = rider->transform();
    const Transform* leftHand = root.find("Hips/Torso/LeftArm/LeftHand");
    const Transform* rightFoot = root.find("Hips/RightLeg/RightFoot");
    ASSERT_TRUE(leftHand && rightFoot);
    EXPECT_LT(glm::distance(leftHand->position(), rider->leftHandTarget->position()), 1e-3f);
    EXPECT_LT(glm::distance(rightFoot->position(), rider->rightFootTarget->position()), 1e-3f);
    // The arm points at the grip: the hand sits at the end of the arm's own -Y.
    const Transform* arm = root.find("Hips/Torso/LeftArm");
    const Vec3 along = glm::normalize(leftHand->position() - arm->position());
    EXPECT_GT(glm::dot(along, arm->rotation() * -axis::up), 0.999f);

    rider->ikEnabled = false;
    rider->flyingPose = true;
    rig.run(1);
    EXPECT_GT(glm::distance(leftHand->position(), rider->leftHandTarget->position()), 0.2f);
}

} // namespace
} // namespace rr
