// The reference bike on the test course: acceleration, braking, straight riding, turning, the
// ramp, crashes, grip, and poses that stay numbers throughout.
#include <gtest/gtest.h>

#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "tests/kit/bike/BikeRig.h"

namespace rr {
namespace {

constexpr float kFrame = 1.0f / 60;

// The reference bike on a course, and the rider's usual moves.
struct BikeOnCourse {
    test::BikeRig rig;
    BikeController* bike = nullptr;

    void spawn(const Vec3& at = {0, 0.2f, 0}, float heading = 0) {
        bike = rig.spawnBike(at, heading).getComponent<BikeController>();
        ASSERT_NE(bike, nullptr);
        rig.run(0.5f);  // settle on the suspension
    }
    Transform& frame() const { return bike->transform(); }
    float tilt() const { return bike::tiltAngle(frame().rotation()); }
    float pitch() const { return bike::pitchAngle(frame().rotation()); }
    Rigidbody& body() const { return *bike->body(); }

    // Holds `kmh` going straight: the throttle the speed asks for.
    void holdSpeed(float kmh) {
        bike->input.brake = 0;
        bike->input.steer = 0;
        bike->input.throttle = std::clamp((kmh - bike->speedKmh()) / 5, 0.0f, 1.0f);
    }
    void cruise(float kmh, float seconds) {
        rig.run(seconds, [&] { holdSpeed(kmh); });
    }
};

struct Ride : ::testing::Test, BikeOnCourse {
    void TearDown() override { EXPECT_TRUE(rig.posesFinite); }
};

TEST_F(Ride, FullThrottleReachesSixtyWithinEightSecondsThroughTheGears) {
    rig.flatGround();
    spawn();
    float reached = -1, t = 0;
    int topGear = 1, flames = 0;
    ASSERT_TRUE(bike->shiftEffectLeft && bike->shiftEffectRight);
    EXPECT_FALSE(bike->shiftEffectLeft->isPlaying());
    rig.run(8, [&] {
        bike->input.throttle = 1;
        t += kFrame;
        flames += bike->currentGear() > topGear && bike->shiftEffectLeft->isPlaying() && bike->shiftEffectRight->isPlaying();
        if (reached < 0 && bike->speedKmh() >= 60) reached = t;
        topGear = std::max(topGear, bike->currentGear());
        EXPECT_GE(bike->engineRpm(), bike->gearbox.idleRpm);
        EXPECT_LE(bike->engineRpm(), bike->gearbox.redlineRpm);
    });
    EXPECT_GT(reached, 0) << "only " << bike->speedKmh() << " km/h after 8 s";
    EXPECT_LE(reached, 8);
    EXPECT_GE(topGear, 2);
    EXPECT_EQ(flames, topGear - 1);  // both exhausts flame on every upshift
    EXPECT_FALSE(bike->crashed());
    const auto& shared = rig.w->classWide<BikeController::Shared>();
    EXPECT_FLOAT_EQ(shared.speed, bike->speedKmh());
    EXPECT_FLOAT_EQ(shared.engineRpm, bike->engineRpm());
}

TEST_F(Ride, BrakingBringsItToAStopUpright) {
    rig.flatGround();
    spawn();
    cruise(60, 6);
    ASSERT_GT(bike->speedKmh(), 50);
    const float from = frame().position().z;
    rig.run(5, [&] {
        bike->input.throttle = 0;
        bike->input.brake = 1;
    });
    EXPECT_LT(bike->speedKmh(), 0.5f);
    EXPECT_LT(frame().position().z - from, 40);
    EXPECT_LT(tilt(), 15);
    EXPECT_FALSE(bike->crashed());
}

TEST_F(Ride, RidesStraightForThirtySecondsWithoutFalling) {
    rig.flatGround();
    spawn();
    float worstTilt = 0, worstDrift = 0;
    rig.run(30, [&] {
        holdSpeed(45);
        worstTilt = std::max(worstTilt, tilt());
        worstDrift = std::max(worstDrift, std::abs(frame().position().x));
    });
    EXPECT_LT(worstTilt, 10);
    EXPECT_LT(worstDrift, 2);
    EXPECT_FALSE(bike->crashed());
    EXPECT_GT(frame().position().z, 250);  // about 45 km/h for most of the half minute
}

TEST_F(Ride, LeansIntoATurnAndComesOutUpright) {
    rig.flatGround();
    spawn();
    cruise(35, 4);
    const float heading = frame().eulerAngles().y;
    float deepest = 0;
    rig.run(2, [&] {
        bike->input.throttle = 0.4f;
        bike->input.steer = 1;
        deepest = std::max(deepest, bike->leanAngle());
    });
    EXPECT_GT(deepest, 10);  // into the turn: to the right
    EXPECT_GT(wrapDegrees(frame().eulerAngles().y - heading), 20);
    rig.run(3, [&] {
        bike->input.steer = 0;
        bike->input.throttle = 0.4f;
    });
    EXPECT_LT(std::abs(bike->leanAngle()), 5);
    EXPECT_FALSE(bike->crashed());
}

TEST_F(Ride, TakesTheRampFliesAndLandsUprightWhenLevelled) {
    const float rampStart = 70;
    rig.rampCourse(rampStart);
    spawn();
    float airborne = 0, highest = 0, afterLanding = 0, worstTilt = 0;
    bool reachedRamp = false, landed = false;
    rig.run(14, [&] {
        if (frame().position().z < rampStart) return holdSpeed(58);  // the run-up
        reachedRamp = true;
        bike->input.throttle = 0.3f;
        // In the air the rider levels the bike with the slope it will meet.
        bike->input.lean = bike->grounded() ? 0 : std::clamp((pitch() + test::kRampAngle) / 15, -1.0f, 1.0f);
        if (!bike->grounded() && !landed) {
            airborne += kFrame;
            highest = std::max(highest, frame().position().y);
        }
        if (airborne > 0.5f && bike->grounded()) landed = true;
        if (landed) {
            afterLanding += kFrame;
            worstTilt = std::max(worstTilt, std::abs(bike->leanAngle()));
        }
    });
    ASSERT_TRUE(reachedRamp);
    EXPECT_GT(airborne, 0.8f);
    EXPECT_GT(highest, 3);
    EXPECT_TRUE(landed);
    EXPECT_GT(afterLanding, 2);
    EXPECT_FALSE(bike->crashed());
    EXPECT_LT(worstTilt, 30);
    EXPECT_TRUE(bike->grounded());
    EXPECT_LT(tilt(), 15);
}

TEST_F(Ride, LandingOnItsBackCrashes) {
    rig.flatGround();
    spawn();
    frame().setPositionAndRotation({0, 2.5f, 5}, fromEuler({0, 0, 180}));
    body().setVelocity({0, -2, 4});
    bool crashedBeforeLanding = false;
    rig.run(1.5f, [&] { crashedBeforeLanding = crashedBeforeLanding || (bike->crashed() && frame().position().y > 1.5f); });
    EXPECT_FALSE(crashedBeforeLanding);
    EXPECT_TRUE(bike->crashed());
}

TEST_F(Ride, LyingOnItsSideCrashesAfterAMoment) {
    rig.flatGround();
    spawn();
    frame().setPositionAndRotation({0, 0.4f, 0}, fromEuler({0, 0, 88}));
    body().setVelocity({0, 0, 0});
    rig.run(0.3f);
    EXPECT_FALSE(bike->crashed());
    rig.run(1.2f);
    EXPECT_TRUE(bike->crashed());
    // Crashed, it no longer drives.
    bike->input.throttle = 1;
    rig.run(0.5f, [&] { bike->input.throttle = 1; });
    EXPECT_FLOAT_EQ(bike->rearWheel->motorTorque, 0);
    bike->recover();
    EXPECT_FALSE(bike->crashed());
}

TEST_F(Ride, AResetStartsTheTiltCountAgain) {
    rig.flatGround();
    spawn();
    frame().setPositionAndRotation({0, 0.17f, 0}, fromEuler({0, 0, 90}));  // lying on the ground
    body().setVelocity({0, 0, 0});
    rig.run(0.45f);  // most of the crash time on its side
    ASSERT_FALSE(bike->crashed());
    bike->recover();  // put back where it lies: the time tilted before it does not count
    rig.run(0.4f);
    EXPECT_FALSE(bike->crashed()) << "the tilt before the reset counted on";
    rig.run(0.4f);
    EXPECT_TRUE(bike->crashed());
}

TEST_F(Ride, AChassisThatScrapedOnceAndTurnsOverInTheAirCrashesOnlyWhenItTouchesAgain) {
    rig.flatGround();
    spawn();
    // A scrape: a moment on its side, the chassis on the ground.
    frame().setPositionAndRotation({0, 0.2f, 0}, fromEuler({0, 0, 88}));  // lying on the ground
    body().setVelocity({0, 0, 0});
    rig.run(0.2f);
    ASSERT_FALSE(bike->crashed());
    // Thrown up on its back: about two seconds of flight, far longer than the crash time.
    frame().setPositionAndRotation({0, 2, 0}, fromEuler({0, 0, 180}));
    body().setVelocity({0, 10, 0});
    body().setAngularVelocity({0, 0, 0});
    float flying = 0, leastTilt = 180;
    bool crashedInTheAir = false;
    rig.run(3, [&] {
        if (frame().position().y < 1.5f) return;
        flying += kFrame;
        leastTilt = std::min(leastTilt, tilt());
        crashedInTheAir = crashedInTheAir || bike->crashed();
    });
    EXPECT_GT(flying, 1.5f);
    EXPECT_GT(leastTilt, bike->crashTiltAngle);  // past the crash angle all the way
    EXPECT_FALSE(crashedInTheAir);
    EXPECT_TRUE(bike->crashed());  // down on its back
}

// A wall that puts the bike back at the start the moment the bike hits it, as a level's hazards do.
class ResettingWall : public Behaviour {
public:
    int resets = 0;
    void onCollisionEnter(const Collision& collision) override {
        auto* bike = collision.gameObject ? collision.gameObject->getComponentInParent<BikeController>() : nullptr;
        if (!bike) return;
        ++resets;
        bike->body()->setVelocity({0, 0, 0});
        bike->body()->setAngularVelocity({0, 0, 0});
        bike->transform().setPositionAndRotation({0, 0.2f, 0}, kIdentity);
        bike->recover();
    }
};

TEST_F(Ride, ABikePutBackByWhatItHitIsNotCrashedByThatHit) {
    rig.flatGround();
    GameObject& wall = rig.w->createObject("Wall");
    wall.transform().setPosition({0, 2, 40});
    wall.addComponent<BoxCollider>()->setSize({8, 4, 1});
    auto* resetter = wall.addComponent<ResettingWall>();
    spawn();
    rig.run(6, [&] {
        if (resetter->resets == 0) holdSpeed(40);
        else bike->input.throttle = 0;
    });
    ASSERT_EQ(resetter->resets, 1);
    EXPECT_LT(frame().position().z, 1);
    EXPECT_FALSE(bike->crashed());
}

// How far the bike slides sideways through a hard turn at `grip`.
float slideInATurn(float grip) {
    BikeOnCourse ride;
    ride.rig.flatGround();
    ride.spawn();
    ride.cruise(55, 7);
    ride.bike->setGrip(grip);
    float slide = 0;
    ride.rig.run(1.5f, [&] {
        ride.bike->input.throttle = 0.6f;
        ride.bike->input.steer = 1;
        slide += std::abs(glm::dot(ride.body().velocity(), ride.frame().right())) * kFrame;
    });
    EXPECT_TRUE(ride.rig.posesFinite);
    return slide;
}

TEST(RideGrip, TheGripOperationChangesHowFarTheBikeSlidesInATurn) {
    const float slippery = slideInATurn(0.25f), grippy = slideInATurn(3);
    EXPECT_GT(slippery, grippy * 2) << "slide " << slippery << " m at grip 0.25, " << grippy << " m at grip 3";
}

TEST_F(Ride, SetGripReachesEveryFrictionCurve) {
    rig.flatGround();
    spawn();
    bike->setGrip(3);
    for (WheelCollider* w : {bike->frontWheel.get(), bike->rearWheel.get()}) {
        EXPECT_FLOAT_EQ(w->forwardFriction.stiffness, 3);
        EXPECT_FLOAT_EQ(w->sidewaysFriction.stiffness, 3);
    }
    EXPECT_FLOAT_EQ(bike->gripStiffness, 3);
    bike->setGrip(std::nanf(""));
    EXPECT_FLOAT_EQ(bike->gripStiffness, 3);
}

TEST_F(Ride, ASpeedZoneSetsTheForwardSpeed) {
    rig.flatGround();
    spawn({0, 0.2f, 0}, 90);
    body().setVelocity({0, 0, 3});  // sideways to the bike
    bike->setSpeedKmh(40);
    EXPECT_FLOAT_EQ(bike->speedKmh(), 40);
    EXPECT_FLOAT_EQ(rig.w->classWide<BikeController::Shared>().speed, 40);
    const Vec3 v = body().velocity();
    EXPECT_NEAR(glm::dot(v, frame().forward()), 40 / 3.6f, 1e-3f);
    EXPECT_NEAR(v.z, 3, 1e-3f);  // the rest of the motion stays
}

TEST_F(Ride, TheGroundSpeedLeavesOutFallingAndCountsTheRide) {
    rig.flatGround();
    spawn();
    cruise(50, 5);
    EXPECT_NEAR(bike->groundSpeedKmh(), bike->speedKmh(), 1.5f);  // on the flat they agree
    // Dropped from high up with its nose pitched down and no motion across the ground: it falls
    // fast along its own forward axis, but goes nowhere along the ground.
    GameObject& high = rig.spawnBike({0, 60, 200});
    auto* falling = high.getComponent<BikeController>();
    high.transform().setRotation(fromEuler({60, 0, 0}));
    Rigidbody& rb = *falling->body();
    rb.setVelocity({0, -20, 0});
    rig.run(0.3f, [&] { rb.setAngularVelocity({0, 0, 0}); });
    EXPECT_GT(falling->speedKmh(), 40);
    EXPECT_LT(falling->groundSpeedKmh(), 1);
}

TEST_F(Ride, ReversesSlowlyFromAStandstill) {
    rig.flatGround();
    spawn({0, 0.2f, 20});
    rig.run(4, [&] {
        bike->input.reverse = true;
        bike->input.throttle = 1;
    });
    EXPECT_EQ(bike->currentGear(), -1);
    EXPECT_LT(frame().position().z, 19);
    EXPECT_LT(bike->speedKmh(), 20);
    EXPECT_FALSE(bike->crashed());
}

TEST_F(Ride, TheThrottleWhileBackingUpStopsTheBikeAndRidesOnForwards) {
    rig.flatGround();
    spawn({0, 0.2f, 20});
    rig.run(3, [&] {
        bike->input.reverse = true;
        bike->input.throttle = 1;
    });
    ASSERT_EQ(bike->currentGear(), -1);
    const float backFrom = frame().position().z;
    float furthestBack = backFrom;
    rig.run(4, [&] {
        bike->input.reverse = false;
        bike->input.throttle = 1;
        furthestBack = std::min(furthestBack, frame().position().z);
    });
    EXPECT_GT(bike->currentGear(), 0);
    EXPECT_GT(frame().position().z, backFrom);  // going forwards again
    EXPECT_GT(furthestBack, backFrom - 3);      // after a short stop, not driven on backwards
    EXPECT_FALSE(bike->crashed());
}

TEST_F(Ride, SwitchedOffOrInactiveItLeavesTheWheelsAlone) {
    rig.flatGround();
    spawn();
    bike->active = false;
    rig.run(1, [&] { bike->input.throttle = 1; });
    EXPECT_FLOAT_EQ(bike->rearWheel->motorTorque, 0);
    EXPECT_LT(bike->speedKmh(), 1);
    bike->active = true;
    rig.run(1, [&] { bike->input.throttle = 1; });
    EXPECT_GT(bike->speedKmh(), 5);
    bike->setEnabled(false);
    EXPECT_FLOAT_EQ(bike->rearWheel->motorTorque, 0);
    EXPECT_FLOAT_EQ(bike->frontWheel->brakeTorque, 0);
}

TEST_F(Ride, NonsenseInputIsClampedAndNothingTurnsIntoNaN) {
    rig.rampCourse(30);
    spawn();
    float t = 0;
    rig.run(10, [&] {
        t += kFrame;
        const float junk[] = {std::nanf(""), INFINITY, -INFINITY, 7, -3};
        const int i = static_cast<int>(t * 7) % 5;
        bike->input = {junk[i], junk[(i + 1) % 5], junk[(i + 2) % 5], junk[(i + 3) % 5], i == 2};
    });
    EXPECT_TRUE(std::isfinite(bike->speedKmh()));
    EXPECT_TRUE(std::isfinite(bike->engineRpm()));
    EXPECT_TRUE(std::isfinite(bike->steerAngle()));
    EXPECT_LE(std::abs(bike->steerAngle()), bike->steerLock);
}

} // namespace
} // namespace rr
