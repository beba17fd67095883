// Authored tweens played from the scene: where they stand between start and end, paths at an
// even speed, and delayed calls that wait on game time.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "kit/tween/AuthoredTween.h"
#include "kit/tween/Tween.h"
#include "tests/support/TestWorld.h"

namespace rr::tween {
namespace {

// Plays tweens on objects in a test world by running frames, then compares positions, scales or
// angles with values worked out from duration and distance. The fixture supplies one object to
// move and turns seconds into frames; the test of the different kinds makes a new object for each
// case. Ease names are checked without a world, and delayed calls are checked against a stopped
// and restarted time scale.
struct AuthoredTweenTest : testing::Test {
    test::TestWorld w;
    GameObject& mover = w->createObject("Mover");
    // Counts 60 frames to the second. Adding 0.5 rounds to the nearest frame, so a product such as
    // 0.9 * 60 that lands just under 54 doesn't lose one.
    void seconds(float s) { w.frames(static_cast<int>(s * 60 + 0.5f)); }
};

TEST(EaseNames, EveryCurveReadsBackFromTheNameItIsWrittenWith) {
    // Counts through the enum's values up to InOutFlash, so a curve placed after it would not be
    // covered.
    for (int i = 0; i <= static_cast<int>(Ease::InOutFlash); ++i) {
        const Ease e = static_cast<Ease>(i);
        bool known = false;
        EXPECT_EQ(easeFromName(easeName(e), &known), e) << i;
        // Tells a name that was found from a fallback that happens to equal e.
        EXPECT_TRUE(known) << i;
    }
    EXPECT_EQ(easeName(Ease::OutQuad), "outQuad");
}

TEST_F(AuthoredTweenTest, PlayingForwardCarriesOnFromWhereTheTweenStands) {
    mover.transform().setPosition({0, 0, 0});
    auto* anim = mover.addComponent<TweenAnimation>();
    anim->duration = 2;
    anim->ease = Ease::Linear;
    // 10 m in 2 s with a linear ease is 5 m a second, the rate behind the distances below.
    anim->endValue = {0, 0, 10};
    anim->playForward();
    seconds(1);
    EXPECT_NEAR(anim->position(), 0.5f, 0.01f);
    EXPECT_NEAR(mover.transform().position().z, 5, 0.1f);

    anim->playBackward();
    seconds(0.5f);
    // Half a second back at that rate takes 2.5 m off the 5 m reached.
    EXPECT_NEAR(mover.transform().position().z, 2.5f, 0.1f);

    // Forward again: on from 2.5 m, not from the start; 1.5 s of 2 are left to the end.
    anim->playForward();
    seconds(1);
    EXPECT_NEAR(mover.transform().position().z, 7.5f, 0.1f);
    // Only half a second of the tween is left, so this runs past the end, where it stops exactly
    // on the end value.
    seconds(1);
    EXPECT_FLOAT_EQ(mover.transform().position().z, 10);
    EXPECT_FALSE(anim->isPlaying());

    // At its end, playing forward does nothing more.
    anim->playForward();
    EXPECT_FALSE(anim->isPlaying());
}

struct KindCase {
    TweenAnimationType type;
    bool relative;
    Vec3 expected;  // position, scale or Euler angles at the end
};

TEST_F(AuthoredTweenTest, EachKindReachesItsAuthoredOrRelativeEnd) {
    const KindCase cases[] = {
        {TweenAnimationType::Move, false, {1, 2, 3}},
        {TweenAnimationType::Move, true, {2, 3, 4}},
        {TweenAnimationType::LocalMove, true, {2, 3, 4}},
        {TweenAnimationType::Scale, false, {1, 2, 3}},
        {TweenAnimationType::Rotate, false, {0, 90, 0}},
    };
    for (const KindCase& c : cases) {
        GameObject& o = w->createObject("Kind");
        // Starting from 1, 1, 1 keeps the two readings apart: an end of 1, 2, 3 is reached as it
        // stands, or as 2, 3, 4 when relative.
        o.transform().setPosition({1, 1, 1});
        auto* anim = o.addComponent<TweenAnimation>();
        anim->animationType = c.type;
        anim->isRelative = c.relative;
        anim->endValue = c.type == TweenAnimationType::Rotate ? Vec3(0, 90, 0) : Vec3(1, 2, 3);
        anim->duration = 0.5f;
        anim->playForward();
        // A little longer than the 0.5 s duration, so the end is reached whatever the default ease
        // is.
        seconds(0.6f);
        const Vec3 got = c.type == TweenAnimationType::Scale    ? o.transform().localScale()
                         : c.type == TweenAnimationType::Rotate ? o.transform().eulerAngles()
                                                                : o.transform().position();
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-3) << static_cast<int>(c.type) << " " << i;
    }
}

TEST_F(AuthoredTweenTest, APathRunsThroughItsWaypointsAtAnEvenSpeed) {
    mover.transform().setPosition({0, 0, 0});
    auto* path = mover.addComponent<TweenPath>();
    // The object's own position begins the path: 10 m along z, nothing for the repeat, then 30 m
    // along x.
    path->wayPoints = {{0, 0, 10}, {0, 0, 10}, {30, 0, 10}};  // a repeated point adds no length
    path->duration = 4;  // 40 m in 4 s
    path->playForward();
    seconds(0.5f);
    EXPECT_NEAR(mover.transform().position().z, 5, 0.2f);
    seconds(1.5f);
    // After 2 s in all it has covered 20 m: the 10 m of the first leg and 10 m of the last.
    EXPECT_NEAR(mover.transform().position().x, 10, 0.2f);
    EXPECT_NEAR(mover.transform().position().z, 10, 1e-3);
    seconds(2.5f);
    EXPECT_FLOAT_EQ(mover.transform().position().x, 30);
}

TEST_F(AuthoredTweenTest, APathWithoutWaypointsLeavesItsObjectInPlace) {
    mover.transform().setPosition({1, 2, 3});
    auto* path = mover.addComponent<TweenPath>();
    path->playForward();
    seconds(1.5f);
    EXPECT_EQ(mover.transform().position(), Vec3(1, 2, 3));
}

TEST_F(AuthoredTweenTest, ADelayedCallWaitsOnGameTimeAndDiesWithItsLink) {
    int calls = 0, linkedCalls = 0;
    delayedCall(*w, 1, [&] { ++calls; });
    // The same delay as the call above, so the link to mover is the only difference between the
    // two.
    delayedCall(*w, 1, [&] { ++linkedCalls; }).link(mover);
    w->time().timeScale = 0;
    seconds(2);
    EXPECT_EQ(calls, 0) << "frozen game time";
    w->time().timeScale = 1;
    // Destroyed before the second is up, so the linked call must be dropped while the other still
    // fires.
    w->destroy(mover);
    seconds(0.9f);
    EXPECT_EQ(calls, 0);
    // Brings the running time to 1.1 s, just past the delay; the 2 s at time scale 0 counted for
    // nothing.
    seconds(0.2f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(linkedCalls, 0);
}

} // namespace
} // namespace rr::tween
