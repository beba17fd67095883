// LegacyAnimation: sampled and code-posed clips on scaled game time.
#include <gtest/gtest.h>

#include "engine/animation/LegacyAnimation.h"
#include "tests/support/TestWorld.h"

namespace rr {
namespace {

// An arm that turns 90 degrees about Z and slides up by one metre over one second.
AnimationClip raise(bool loop) {
    AnimationClip c;
    c.name = "raise";
    c.loop = loop;
    // Keys are {time, value} and poses between them are interpolated, so half a second in, the arm
    // stands at 45 degrees and 0.5 m.
    c.curves.push_back({"arm", PoseProperty::Rotation, {{0, {0, 0, 0}}, {1, {0, 0, 90}}}});
    c.curves.push_back({"arm", PoseProperty::Position, {{0, {0, 0, 0}}, {1, {0, 1, 0}}}});
    return c;
}

struct LegacyFixture : ::testing::Test {
    // Must stay the first member: figure and arm are initialised from this world, and members are
    // built in declaration order.
    test::TestWorld w;
    GameObject& figure = w->createObject("figure");
    Transform& arm = w->createObject("arm", &figure.transform()).transform();

    LegacyAnimation& make(bool loop, float speed = 1) {
        auto* a = figure.addComponent<LegacyAnimation>();
        // Keeps enabling from starting a clip, so the tests decide the frame on which the clock
        // begins.
        a->playAutomatically = false;
        a->clips.push_back(raise(loop));
        a->speed = speed;
        return *a;
    }
    float armAngle() const { return arm.localEulerAngles().z; }
};

TEST_F(LegacyFixture, SampledClipPosesTheChildAndStopsAtItsEnd) {
    LegacyAnimation& a = make(false);
    ASSERT_TRUE(a.play("raise"));
    // Starting a clip poses the arm at once, before a frame has run.
    EXPECT_NEAR(armAngle(), 0, 1e-3f);
    w.frames(30);
    EXPECT_NEAR(armAngle(), 45, 1e-2f);
    EXPECT_NEAR(arm.localPosition().y, 0.5f, 1e-4f);
    EXPECT_TRUE(a.isPlaying("raise"));
    // 70 frames in all, past the 60 that the one-second clip lasts.
    w.frames(40);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_NEAR(armAngle(), 90, 1e-2f);  // holds its last pose
    EXPECT_NEAR(arm.localPosition().y, 1, 1e-4f);
}

TEST_F(LegacyFixture, SpeedScalesTheClockAndALoopWraps) {
    LegacyAnimation& a = make(true, 2);
    a.play("raise");
    // 15 frames are 0.25 s of game time, doubled by the speed to 0.5 s of clip time.
    w.frames(15);
    EXPECT_NEAR(armAngle(), 45, 1e-2f);
    w.frames(39);  // 1.8 s of clip time: 0.8 into the second round
    EXPECT_TRUE(a.isPlaying());
    EXPECT_NEAR(a.time(), 0.8f, 1e-3f);
    // 0.8 of the 90 degree turn is 72.
    EXPECT_NEAR(armAngle(), 72, 0.1f);
}

TEST_F(LegacyFixture, NegativeSpeedRunsBackFromTheEnd) {
    LegacyAnimation& a = make(false, -1);
    a.play("raise");
    // A negative speed starts at the clip's last key, so the first pose is the full turn.
    EXPECT_NEAR(armAngle(), 90, 1e-2f);
    w.frames(30);
    EXPECT_NEAR(armAngle(), 45, 1e-2f);
    // 61 frames in all, one more than the clip needs, so rounding can't leave it just short of
    // zero.
    w.frames(31);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_NEAR(armAngle(), 0, 1e-2f);
}

TEST_F(LegacyFixture, CodeClipsReplaceSampledOnesOfTheSameName) {
    LegacyAnimation& a = make(false);
    std::vector<float> times;
    // The sampled "raise" is already in clips; play() must now choose this function, which gets
    // the component's own object and the clip time.
    a.addClip("raise", 0.5f, false, [&](GameObject& o, float t) {
        EXPECT_EQ(&o, &figure);
        times.push_back(t);
    });
    a.play("raise");
    w.frames(40);
    ASSERT_GE(times.size(), 30u);  // the start, a pose every frame, and the end
    EXPECT_FLOAT_EQ(times.front(), 0);
    EXPECT_FLOAT_EQ(times.back(), 0.5f);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_NEAR(armAngle(), 0, 1e-3f);  // the sampled clip never ran
}

TEST_F(LegacyFixture, FreezesAtTimeScaleZero) {
    LegacyAnimation& a = make(false);
    a.play("raise");
    w.frames(30);
    w->time().timeScale = 0;
    w.frames(30);
    EXPECT_NEAR(armAngle(), 45, 1e-2f);
    EXPECT_TRUE(a.isPlaying());
    w->time().timeScale = 1;
    w.frames(15);
    // The 30 frozen frames add nothing: 45 frames count, so the arm is at 0.75 of 90 degrees.
    EXPECT_NEAR(armAngle(), 67.5f, 1e-2f);
}

TEST_F(LegacyFixture, PlaysAutomaticallyOnEnableAndRefusesUnknownClips) {
    auto* a = figure.addComponent<LegacyAnimation>();
    EXPECT_FALSE(a->isPlaying());  // nothing named yet
    // The component tries to play when it is enabled, so it is switched off while the clip and its
    // name are filled in, then on again to trigger that.
    a->setEnabled(false);
    a->clips.push_back(raise(true));
    a->clip = "raise";
    a->setEnabled(true);
    EXPECT_TRUE(a->isPlaying("raise"));
    EXPECT_FALSE(a->play("wave"));
    EXPECT_TRUE(w.log.contains("LegacyAnimation on figure: no clip named \"wave\""));
    // A refused play() leaves the running clip alone.
    EXPECT_TRUE(a->isPlaying("raise"));
}

} // namespace
} // namespace rr
