// Stunt poses and grip sections under the real bike on the first career level, headless: a
// pose gate puts the rider in the pose it names with the hands off for 3 s while the chase
// camera rises and comes back to where it was; grip gates change the wheels' grip and give the
// bike's own back. Scenery vehicles turn their wheels, and a scooter's wheel mounts are lifted.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/animation/Animator.h"
#include "engine/core/Format.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/WheelCollider.h"
#include "game/camera/BikeCamera.h"
#include "game/vehicle/VespaFix.h"
#include "game/vehicle/WheelRotation.h"
#include "game/vehicle/changeBikeControls.h"
#include "game/vehicle/characterAnimation.h"
#include "game/vehicle/wheelMove.h"
#include "kit/bike/BikeController.h"
#include "kit/bike/RiderAnimation.h"
#include "tests/support/LevelWorld.h"

namespace rr {
namespace {

// The stunt pieces are placed relative to this point, so the gate positions in the tests read as
// metres ahead of the bike's start along +Z.
const Vec3 kStuntYard{400, 0, 0};

// Takes the one rotation that leads from a to b, so the axis does not matter. glm::angle expects a
// unit quaternion, and normalising removes the rounding drift of the product.
float degreesBetween(const Quat& a, const Quat& b) { return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b))); }

struct StuntLevel : test::LevelWorld {
    StuntLevel() : LevelWorld({RR_CONTENT_DIR, 1, test::Physics::On, {{"mode", 0}}}) {
        play();
        GameObject& ground = world->createObject("Yard");
        // The box is 1 m thick and centred half a metre down, which puts its top at y = 0. It is
        // 300 m long and centred at z = 100, so it runs from 50 m behind the start to 250 m ahead.
        ground.transform().setPosition(kStuntYard + Vec3(0, -0.5f, 100));
        ground.addComponent<BoxCollider>()->setSize({60, 1, 300});
    }
    // The world owns the piece, and the reference holds until the piece is destroyed. The path
    // must name a loadable template, as neither result is checked before use.
    GameObject& piece(const char* path, const Vec3& at) {
        GameObject* o = world->instantiate(*scenes->loadTemplate(path));
        o->transform().setPosition(at);
        return *o;
    }
    Animator& rider() { return *bike().getComponentInChildren<Animator>(true); }
    RiderAnimation& riderAnimation() { return *bike().getComponentInChildren<RiderAnimation>(true); }
    BikeCamera& camera() { return *gc().cameraObj->getComponent<BikeCamera>(); }
    BikeController& controller() { return *bike().getComponentInChildren<BikeController>(); }
    // Rides the bike through a gate `ahead` metres on, at 10 m/s.
    void rideThrough() { placeBike(kStuntYard + Vec3(0, 0.7f, 0), 0, {0, 0, 10}); }
};

struct PoseCase {
    int action, animation;
    const char* pose;
};

TEST(characterAnimation, EachGatePutsTheRiderInItsPoseWithTheHandsOffForThreeSeconds) {
    // The two numbers choose the pose together: animation 2 is NoHander under action 1 but
    // HeelClicker under action 2.
    const PoseCase cases[] = {{1, 1, "Superman"}, {1, 2, "NoHander"}, {2, 1, "NacNac"}, {2, 2, "HeelClicker"}};
    for (const PoseCase& c : cases) {
        StuntLevel l;
        GameObject& gate = l.piece("stunts/stunt_pose.json", kStuntYard + Vec3(0, 2, 5));
        auto& stunt = *gate.getComponent<characterAnimation>();
        stunt.actionStateNumber = c.action;
        stunt.animationNumber = c.animation;
        stunt.isChangeCameraPosition = false;
        // The gate needs this time to find the rider and the animators, so the bike is sent off
        // afterwards.
        l.seconds(1.1f);
        ASSERT_TRUE(stunt.player && stunt.playerAnimator && stunt.bikeAnimationController) << c.pose;
        l.rideThrough();
        // At 10 m/s the bike's origin passes the gate, 5 m on, after about 0.5 s, so these checks
        // fall early in the 3 s pose.
        l.seconds(0.8f);
        EXPECT_TRUE(l.rider().isInState(c.pose)) << c.pose;
        EXPECT_EQ(l.riderAnimation().targetPose(), c.pose);
        EXPECT_FALSE(l.riderAnimation().ikEnabled) << c.pose;
        EXPECT_EQ(l.rider().getInteger("actionState"), c.action);
        // This makes 3.4 s since the start. For the hands to be back by now, the bike's collider
        // has to touch the gate within the first 0.4 s, a little before its origin gets there.
        l.seconds(2.6f);
        EXPECT_TRUE(l.riderAnimation().ikEnabled) << c.pose << ": hands back 3 s after the gate";
        EXPECT_TRUE(l.rider().isInState("Ride")) << c.pose;
    }
}

TEST(characterAnimation, TheCameraRisesForTheStuntThenFallsBackAtTwiceTheRateAndSnaps) {
    StuntLevel l;
    GameObject& gate = l.piece("stunts/stunt_pose.json", kStuntYard + Vec3(0, 2, 3));
    auto& stunt = *gate.getComponent<characterAnimation>();
    l.seconds(1.1f);
    const float height = l.camera().height, distance = l.camera().distance;
    EXPECT_FLOAT_EQ(stunt.bikeCameraOriginalHeight, height);
    // Drops what was logged while the level started, so the lines looked for at the end come from
    // this ride.
    l.log.clearCaptured();
    l.rideThrough();
    float highest = height;
    int risingFrames = 0;
    // 300 frames are 5 s: about 0.3 s to the gate, 2 s of rising and 1 s of falling back 0.4 at
    // 0.4 a second, with over a second to spare for the camera to settle.
    for (int i = 0; i < 300; ++i) {
        const float h = l.camera().height;
        l.frames(1);
        if (l.camera().height > h) ++risingFrames;
        highest = std::max(highest, l.camera().height);
    }
    // Defaults: 0.2 a second for at most 2 s, up and out alike; down at 0.4 a second.
    EXPECT_NEAR(highest - height, 0.4f, 0.02f);
    // Frames in which the camera falls or rests are not counted, so this is the rise alone, to
    // within three frames.
    EXPECT_NEAR(risingFrames / 60.0f, 2.0f, 0.05f);
    EXPECT_FLOAT_EQ(l.camera().height, height);
    EXPECT_FLOAT_EQ(l.camera().distance, distance);
    // The logged target lies 4 above the start, but the 2 s limit stops the rise at 0.4, a tenth
    // of the way.
    EXPECT_TRUE(l.log.contains("desired height " + plainDecimal(height + 4)));
    EXPECT_TRUE(l.log.contains("desired distance " + plainDecimal(distance + 6)));
}

TEST(characterAnimation, ARandomGateDrawsEveryStuntGroupInItsBound) {
    StuntLevel l;
    GameObject& gate = l.piece("stunts/stunt_pose.json", kStuntYard + Vec3(0, 2, 5));
    auto& stunt = *gate.getComponent<characterAnimation>();
    stunt.selectRandomAction = true;
    stunt.maxStates = 3;
    l.seconds(1.1f);
    Collider& bikeCollider = *l.bike().getComponentInChildren<Collider>();
    std::set<int> seen;
    // Calling the handler directly draws again without another ride. With three groups drawn
    // evenly, the chance that 60 draws miss one is below one in a billion.
    for (int i = 0; i < 60; ++i) {
        stunt.onTriggerEnter(bikeCollider);
        seen.insert(l.rider().getInteger("actionState"));
    }
    // The bound itself is never drawn: maxStates 3 gives 0, 1 and 2.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST(changeBikeControls, ASectionChangesTheWheelsGripAndItsEndGivesItBackOnce) {
    StuntLevel l;
    GameObject& start = l.piece("stunts/grip_gate.json", kStuntYard + Vec3(0, 2, 5));
    GameObject& end = l.piece("stunts/grip_gate.json", kStuntYard + Vec3(0, 2, 20));
    start.getComponent<changeBikeControls>()->stiffnessValue = 0.4f;
    // The end gate keeps the default, which gives the grip back.
    start.getComponent<changeBikeControls>()->restoreGrip = false;
    l.frames(1);
    BikeController& bike = l.controller();
    bike.setGrip(1.3f);  // a bike of its own grip
    l.rideThrough();
    // The bike is near z = 8 here, between the gates at 5 and 20. The later waits bring it to
    // about 16, still short of the second gate, and then to 28, past it.
    l.seconds(0.8f);
    EXPECT_FLOAT_EQ(bike.gripStiffness, 0.4f);
    EXPECT_FLOAT_EQ(bike.rearWheel->sidewaysFriction.stiffness, 0.4f);
    l.seconds(0.8f);
    // Both gates answer to this name, so the address tells which one is left.
    EXPECT_EQ(l.find("GripGate"), &end) << "the first gate is gone a second after the bike entered";
    l.seconds(1.2f);
    EXPECT_FLOAT_EQ(bike.gripStiffness, 1.3f) << "the end gives back the bike's own";
    EXPECT_FLOAT_EQ(bike.frontWheel->forwardFriction.stiffness, 1.3f);
    l.seconds(1.2f);
    EXPECT_EQ(l.find("GripGate"), nullptr);
}

TEST(SceneryWheels, TurnByTheirSpeedOrThePhysicsClockAndAScootersMountsAreLifted) {
    StuntLevel l;
    GameObject& car = l.world->createObject("Car");
    auto* spin = car.addComponent<WheelRotation>();
    GameObject& wheel = l.world->createObject("Wheel", &car.transform());
    // Three degrees a frame for ten frames give the 30 expected below.
    spin->speed = 3;
    l.frames(10);
    EXPECT_LT(degreesBetween(wheel.transform().localRotation(), fromEuler({30, 0, 0})), 0.01f) << "per frame, not per second";
    EXPECT_TRUE(spin->isInvoking(&WheelRotation::UpdateSpeed));

    GameObject& van = l.world->createObject("Van");
    auto* move = van.addComponent<wheelMove>();
    move->WheelSpeed = 45;
    for (int i = 0; i < 3; ++i)  // one wheel short: the missing one is skipped
        move->Wheels.push_back(Ref<Transform>(&l.world->createObject("VanWheel", &van.transform()).transform()));
    l.frames(1);
    // Read after the frame, when the wheels have been set and no further physics step can move the
    // clock on.
    const double clock = l.world->time().fixedTime;
    // The angle follows from the clock and does not add up frame by frame: at 10 s, 450 degrees
    // wrap to 90. Wrapping in double before the cast keeps the precision of a long-running clock.
    const Quat expected = fromEuler({static_cast<float>(std::fmod(clock * 45, 360.0)), 0, 0});
    for (const auto& w : move->Wheels) EXPECT_LT(degreesBetween(w->localRotation(), expected), 0.01f);

    // A scooter's wheel colliders, found by name, get their mounts lifted; a missing one is skipped.
    GameObject& front = l.world->createObject("Wheel_FWheelCollider");
    auto* wheelCollider = front.addComponent<WheelCollider>();
    // No frame runs before the checks, so the lookup and the lift happen while the component is
    // added, and the collider has to exist by then.
    auto* fix = l.world->createObject("Scooter").addComponent<VespaFix>();
    EXPECT_EQ(fix->a.get(), &front);
    EXPECT_FALSE(fix->b);
    EXPECT_EQ(wheelCollider->center, Vec3(0, 0.1f, 0));
}

} // namespace
} // namespace rr
