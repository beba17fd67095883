// The stunt triggers under the real bike, headless, on the first career level: a flip ramp's
// trigger turns the bike through its flips in the air and it lands on its wheels; the zones
// that hold, stop and release the bike's body; the crash's shake and slow moment.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/physics/PrimitiveColliders.h"
#include "game/camera/BikeCamera.h"
#include "game/camera/CameraShake.h"
#include "game/track/FlipTrig.h"
#include "game/track/StuntZones.h"
#include "kit/bike/BikeController.h"
#include "kit/camera/VirtualCamera.h"
#include "tests/support/LevelWorld.h"
#include "tests/support/VecExpect.h"

namespace rr {
namespace {

// Far beside the course, over ground of its own.
const Vec3 kYard{400, 30, 0};

// A career level with physics on, played before the yard is built, so ground and zones join a
// world that is already running. The tests use zone() to hang a component on a trigger box and
// then drive the level's own bike through it.
struct StuntLevel : test::LevelWorld {
    StuntLevel() : LevelWorld({RR_CONTENT_DIR, 1, test::Physics::On, {{"mode", 0}, {"Cash", 1000}}}) {
        play();
        GameObject& ground = world->createObject("Yard");
        // The box centre sits half its 1 m thickness below kYard, so the top face is level with y
        // = 30. Shifted 100 m in z with a length of 300, it runs from 50 m behind kYard to 250 m
        // ahead, room to land and ride on.
        ground.transform().setPosition(kYard - Vec3(0, 0.5f, -100));
        ground.addComponent<BoxCollider>()->setSize({60, 1, 300});
    }
    BikeController& controller() { return *bike().getComponentInChildren<BikeController>(); }
    // The collider is sized and made a trigger before T is added. The component comes back by
    // reference so that a test can set its fields before the next frame runs.
    template <class T>
    T& zone(const Vec3& at, const Vec3& size) {
        GameObject& o = world->createObject("Zone");
        o.transform().setPosition(at);
        auto* box = o.addComponent<BoxCollider>();
        box->setSize(size);
        box->setIsTrigger(true);
        return *o.addComponent<T>();
    }
};

struct FlipCase {
    const char* name;
    int flipsCounts;
    float speedOfFlips;
    bool isV3;
    Vec3 flipDim;
    // Summed frame by frame, so two flips count as 720 although the bike ends facing the way it
    // began.
    float turned;  // degrees through the whole flip
};

TEST(FlipTrig, TheBikeTurnsThroughItsFlipsInTheAirAndLandsOnItsWheels) {
    const FlipCase cases[] = {
        {"one flip in a second", 1, 1.0f, false, {0, 0, 0}, 360},
        {"two flips in a second and a half", 2, 1.5f, false, {0, 0, 0}, 720},
        {"a half turn about Y; the count is ignored", 3, 1.0f, true, {0, 180, 0}, 180},
    };
    // Each case gets a fresh level, so constraints, camera flags or a running flip cannot leak
    // into the next one.
    for (const FlipCase& c : cases) {
        StuntLevel l;
        // The box is 1 m thick and spans z 2.5 to 3.5 ahead of kYard. A bike starting at z = 0
        // with 14 m/s along z meets it within about a fifth of a second.
        FlipTrig& flip = l.zone<FlipTrig>(kYard + Vec3(0, 4, 3), {6, 8, 1});
        flip.flipsCounts = c.flipsCounts;
        flip.speedOfFlips = c.speedOfFlips;
        flip.isV3 = c.isV3;
        flip.flipDim = c.flipDim;
        l.seconds(0.3f);  // past the lookups
        ASSERT_TRUE(flip.bike && flip.bikeBody && flip.bikeCam) << c.name;
        // Off a ramp's lip: forward and up, well clear of the ground for the flip.
        l.placeBike(kYard + Vec3(0, 3, 0), 0, {0, 9, 14});
        const Quat start = l.bike().transform().rotation();
        float turned = 0, flipping = 0;
        Quat last = start;
        // Runs until a flip has begun and then ended: while flipping is 0 the loop waits for the
        // trigger. The cap of 240 frames, 4 s, stops a flip that never starts from hanging the
        // test; the duration check below then fails.
        for (int i = 0; i < 240 && (flipping == 0 || flip.animat.active()); ++i) {
            l.frames(1);
            const Quat now = l.bike().transform().rotation();
            // Adds the angle between two successive frames, because comparing only start and end
            // would give 0 for a whole flip. Two flips in 1.5 s make about 720 / 90 = 8 degrees a
            // frame. Normalizing keeps rounding out of the angle.
            turned += glm::degrees(glm::angle(glm::normalize(glm::inverse(last) * now)));
            last = now;
            if (flip.animat.active()) {
                flipping += 1.0f / 60;
                EXPECT_FALSE(l.controller().active) << c.name;
                EXPECT_TRUE(flip.bikeCam->isInFlip) << c.name;
            }
        }
        EXPECT_NEAR(turned, c.turned, 3) << c.name;
        EXPECT_NEAR(flipping, c.speedOfFlips, 0.05f) << c.name;
        EXPECT_TRUE(l.controller().active) << c.name;
        EXPECT_FALSE(flip.bikeCam->isInFlip) << c.name;
        // The flip leaves the body with rotation about X still frozen; the VerticalStunt test
        // below starts from this state.
        EXPECT_EQ(l.bikeBody().constraints(), kFreezeRotationX) << c.name;
        EXPECT_FALSE(l.bikeBody().isKinematic()) << c.name;
        // Down on its wheels, upright, and riding on.
        l.seconds(2);
        // An up.y above 0.9 allows a lean of about 26 degrees at most.
        EXPECT_GT(l.bike().transform().up().y, 0.9f) << c.name;
        EXPECT_FALSE(l.controller().crashed()) << c.name;
    }
}

TEST(FlipTrig, ASecondJumpWithinTheSecondPlaysNoSoundAndTheEngineComesBackOnce) {
    StuntLevel l;
    // The test calls playAudio itself, so the zone is a small box 20 m above the yard, away from
    // the bike.
    FlipTrig& flip = l.zone<FlipTrig>(kYard + Vec3(0, 20, 0), {1, 1, 1});
    flip.jumpClips = {"jump"};
    l.seconds(0.3f);
    ASSERT_TRUE(flip.jumpAudioSouce);
    AudioSource& source = *flip.jumpAudioSouce;
    source.setClip("engine");
    flip.playAudio();
    EXPECT_TRUE(flip.callOnce);
    // The first jump sound takes the engine clip off the source; it has to return once callOnce
    // clears.
    EXPECT_EQ(source.clip(), "");
    l.seconds(0.5f);
    source.setClip("other");  // would be saved over by a second jump sound
    flip.playAudio();
    // This is 1.05 s after the first call but only 0.55 s after the second. Had the second call
    // started a timer of its own, enableSound would still be pending at the last check.
    l.seconds(0.55f);
    EXPECT_FALSE(flip.callOnce);
    EXPECT_EQ(source.clip(), "engine");
    EXPECT_FALSE(flip.isInvoking(&FlipTrig::enableSound));
}

TEST(FlipTrig, AnActionCameraTakesTheViewFromTheChaseCameraAndIsLeftOn) {
    StuntLevel l;
    FlipTrig& flip = l.zone<FlipTrig>(kYard + Vec3(0, 4, 3), {6, 8, 1});
    GameObject& action = l.world->createObject("ActionCamera");
    // Starts inactive, so finding it active later proves that the flip switched it on.
    action.setActive(false);
    flip.isCameraActionRequired = true;
    flip.CameraAction = Ref<GameObject>(&action);
    l.seconds(0.3f);
    VirtualCamera* chase = l.gc().cameraObj->getComponent<VirtualCamera>();
    ASSERT_NE(chase, nullptr);
    EXPECT_TRUE(chase->enabled());
    l.placeBike(kYard + Vec3(0, 3, 0), 0, {0, 9, 14});
    l.seconds(2);
    EXPECT_TRUE(action.activeSelf());
    EXPECT_FALSE(chase->enabled());  // the action camera gives the view back itself
}

TEST(StuntZones, ReduceSpeedHoldsTheBikeToHalfItsSpeedAlongWorldZWhateverItsHeading) {
    StuntLevel l;
    ReduceSpeed& zone = l.zone<ReduceSpeed>(kYard + Vec3(0, 2, 0), {20, 4, 20});
    zone.RequiredSpeed = 40;
    // Heading 90 with the velocity along X: the zone has to replace both the direction and the
    // size of the motion, giving 40 / 2 = 20 along world Z.
    l.placeBike(kYard + Vec3(0, 1, 0), 90, {12, 0, 0});
    for (int i = 0; i < 6; ++i) {
        l.frames(1);
        // The first fixed steps are left out, as the bike's contact with the trigger has to
        // register before the zone can act on the velocity.
        if (l.world->time().fixedTime > 0.04) {
            test::expectNear(l.bikeBody().velocity(), {0, 0, 20}, 1e-3f);
        }
    }
    // The controller's figure equals RequiredSpeed, which is twice the body's velocity of 20.
    EXPECT_FLOAT_EQ(l.controller().speedKmh(), 40);
}

TEST(StuntZones, StopBikeFreezesTheBodyAndVerticalStuntReleasesEveryLock) {
    StuntLevel l;
    l.zone<VerticalStunt>(kYard + Vec3(0, 2, 10), {6, 4, 2});
    l.zone<StopBike>(kYard + Vec3(0, 2, 20), {6, 4, 2});
    l.frames(1);
    l.bikeBody().setConstraints(kFreezeRotationX);  // as a flip leaves it
    // From z = 7 at 15 m/s the bike is near z = 13 after 0.4 s, past the first zone (9 to 11) and
    // short of the second (19 to 21). By 1 s it would be near 22, so StopBike has caught it.
    l.placeBike(kYard + Vec3(0, 1, 7), 0, {0, 0, 15});
    l.seconds(0.4f);
    EXPECT_EQ(l.bikeBody().constraints(), kConstraintsNone);
    EXPECT_FALSE(l.bikeBody().isKinematic());
    l.seconds(0.6f);
    EXPECT_TRUE(l.bikeBody().isKinematic());
    const Vec3 stopped = l.bike().transform().position();
    l.seconds(1);
    test::expectNear(l.bike().transform().position(), stopped, 1e-3f);
}

TEST(CrashFeedback, ACrashShakesTheChaseCameraChargesAndItsSlowMomentEndsEvenAfterALevelClear) {
    StuntLevel l;
    GameObject& camera = *l.gc().cameraObj;
    camera.addComponent<CameraShake>();
    // Thrown onto its side on the ground.
    l.placeBike(kYard + Vec3(0, 0.6f, 0), 0, {0, 0, 10});
    l.bike().transform().setRotation(fromEuler({0, 0, 90}));
    // Waits at most 2 s for the crash to be noticed, and stops at once so that the slow moment is
    // still running for the checks below.
    for (int i = 0; i < 120 && !l.controller().crashed(); ++i) l.frames(1);
    ASSERT_TRUE(l.controller().crashed());
    l.frames(1);
    // 250 less than the 1000 of cash that the level was given.
    EXPECT_EQ(l.prefs.getInt("Score"), 750);
    EXPECT_LT(l.timeScale(), 1.0f);
    // The level is cleared while time is still slowed, so the return to full speed has to survive
    // the change of game state.
    l.gc().LevelClear();
    l.seconds(1);
    EXPECT_FLOAT_EQ(l.timeScale(), 1.0f);
}

} // namespace
} // namespace rr
