// Tweens: eased curves, game time, completion, kill and targets that go away.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include "kit/tween/Tween.h"
#include "kit/tween/TweenRunner.h"
#include "tests/support/TestWorld.h"

namespace rr::tween {
namespace {

// The loop counts from 0 to InOutFlash, so it needs the enumerators to run without gaps and
// InOutFlash to stay last; a curve added after it would go untested here. Both ends are compared
// exactly, so an evaluator that only comes close to 0 or 1 fails.
TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutFlash); ++i) {
        const Ease e = static_cast<Ease>(i);
        EXPECT_EQ(evaluate(e, 0.0f), 0.0f) << i;
        EXPECT_EQ(evaluate(e, 1.0f), 1.0f) << i;
        for (float t = 0.05f; t < 1.0f; t += 0.05f) EXPECT_TRUE(std::isfinite(evaluate(e, t))) << i;
    }
    EXPECT_FLOAT_EQ(evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(evaluate(Ease::InOutQuad, 0.5f), 0.5f);
    // One flag serves both lookups. It is true when the unknown name is looked up, so the last
    // check passes only if easeFromName writes false as well as falling back to Linear.
    bool known = false;
    EXPECT_EQ(easeFromName("inOutFlash", &known), Ease::InOutFlash);
    EXPECT_TRUE(known);
    EXPECT_EQ(easeFromName("wobbly", &known), Ease::Linear);
    EXPECT_FALSE(known);
}

// Each curve at points inside 0 ... 1, where the evaluator has to reach the curve itself. The
// values are the curves' formulas worked out apart from the code, in double precision (Back with
// its 1.70158 overshoot, Elastic swinging a third and a 4.5th of a turn, Bounce with its four
// arcs, Flash its base curve plus an 8% bump over the last 30%).
struct EasePoints {
    Ease ease;
    float at[5];  // at t = 0.1, 0.25, 0.5, 0.75 and 0.95
};

// One row per curve. As an example of the bump, Flash at t = 0.75 is 0.75 + 0.04 = 0.79, and
// OutFlash at 0.95 is OutQuad's 0.9975 + 0.04 = 1.0375, which is how it passes 1 before ending on
// it.
const EasePoints kEasePoints[] = {
    {Ease::Linear, {0.1f, 0.25f, 0.5f, 0.75f, 0.95f}},
    {Ease::InSine, {0.01231166f, 0.07612047f, 0.2928932f, 0.6173166f, 0.9215409f}},
    {Ease::OutSine, {0.1564345f, 0.3826834f, 0.7071068f, 0.9238795f, 0.9969173f}},
    {Ease::InOutSine, {0.02447174f, 0.1464466f, 0.5f, 0.8535534f, 0.9938442f}},
    {Ease::InQuad, {0.01f, 0.0625f, 0.25f, 0.5625f, 0.9025f}},
    {Ease::OutQuad, {0.19f, 0.4375f, 0.75f, 0.9375f, 0.9975f}},
    {Ease::InOutQuad, {0.02f, 0.125f, 0.5f, 0.875f, 0.995f}},
    {Ease::InCubic, {0.001f, 0.015625f, 0.125f, 0.421875f, 0.857375f}},
    {Ease::OutCubic, {0.271f, 0.578125f, 0.875f, 0.984375f, 0.999875f}},
    {Ease::InOutCubic, {0.004f, 0.0625f, 0.5f, 0.9375f, 0.9995f}},
    {Ease::InQuart, {0.0001f, 0.00390625f, 0.0625f, 0.3164062f, 0.8145062f}},
    {Ease::OutQuart, {0.3439f, 0.6835938f, 0.9375f, 0.9960938f, 0.9999938f}},
    {Ease::InOutQuart, {0.0008f, 0.03125f, 0.5f, 0.96875f, 0.99995f}},
    {Ease::InQuint, {1e-05f, 0.0009765625f, 0.03125f, 0.2373047f, 0.7737809f}},
    {Ease::OutQuint, {0.40951f, 0.7626953f, 0.96875f, 0.9990234f, 0.9999997f}},
    {Ease::InOutQuint, {0.00016f, 0.015625f, 0.5f, 0.984375f, 0.999995f}},
    {Ease::InExpo, {0.001953125f, 0.005524272f, 0.03125f, 0.1767767f, 0.7071068f}},
    {Ease::OutExpo, {0.5f, 0.8232233f, 0.96875f, 0.9944757f, 0.9986189f}},
    {Ease::InOutExpo, {0.001953125f, 0.015625f, 0.5f, 0.984375f, 0.9990234f}},
    {Ease::InCirc, {0.005012563f, 0.03175416f, 0.1339746f, 0.3385622f, 0.6877501f}},
    {Ease::OutCirc, {0.4358899f, 0.6614378f, 0.8660254f, 0.9682458f, 0.9987492f}},
    {Ease::InOutCirc, {0.01010205f, 0.0669873f, 0.5f, 0.9330127f, 0.9974937f}},
    {Ease::InBack, {-0.01431422f, -0.06413656f, -0.0876975f, 0.1825903f, 0.7805912f}},
    {Ease::OutBack, {0.408828f, 0.8174097f, 1.087697f, 1.064137f, 1.003916f}},
    {Ease::InOutBack, {-0.03751855f, -0.09968184f, 0.5f, 1.099682f, 1.011177f}},
    {Ease::InElastic, {0.001953125f, -0.005524272f, -0.015625f, 0.08838835f, 0.3535534f}},
    {Ease::OutElastic, {1.25f, 0.9116117f, 1.015625f, 1.005524f, 0.9993095f}},
    {Ease::InOutElastic, {0.0003391566f, 0.01196944f, 0.5f, 0.9880306f, 0.9990234f}},
    {Ease::InBounce, {0.011875f, 0.02734375f, 0.234375f, 0.5273438f, 0.9810937f}},
    {Ease::OutBounce, {0.075625f, 0.4726562f, 0.765625f, 0.9726562f, 0.9845312f}},
    {Ease::InOutBounce, {0.03f, 0.1171875f, 0.5f, 0.8828125f, 0.9940625f}},
    {Ease::Flash, {0.1f, 0.25f, 0.5f, 0.79f, 0.99f}},
    {Ease::InFlash, {0.01f, 0.0625f, 0.25f, 0.6025f, 0.9425f}},
    {Ease::OutFlash, {0.19f, 0.4375f, 0.75f, 0.9775f, 1.0375f}},
    {Ease::InOutFlash, {0.02f, 0.125f, 0.5f, 0.915f, 1.035f}},
};

TEST(Ease, EveryCurveFollowsItsFormulaInside) {
    // These must stay in step with the order of EasePoints::at, since both are read with the same
    // index.
    const float ts[5] = {0.1f, 0.25f, 0.5f, 0.75f, 0.95f};
    // Fails when a curve is added without a row. It compares the counts only, so a row entered
    // twice in place of another would not show here.
    ASSERT_EQ(std::size(kEasePoints), static_cast<size_t>(Ease::InOutFlash) + 1);
    for (const EasePoints& c : kEasePoints) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(evaluate(c.ease, ts[i]), c.at[i], 2e-5f) << "t = " << ts[i];
    }
}

// The families' shapes: an Out curve is its In curve turned half round, and the InOut curve is
// the In curve squeezed into the first half and mirrored into the second.
TEST(Ease, OutAndInOutCurvesMirrorTheirInCurve) {
    struct Family {
        Ease in, out, inOut;
        bool inOutFromIn;  // Back and Elastic use their own constants for InOut
    };
    // The Flash curves are left out because their bump sits at the end in each of them, which
    // breaks the mirror: OutFlash at 0.75 is 0.9775, while 1 - InFlash(0.25) is 0.9375.
    const Family families[] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(static_cast<int>(f.in));
        for (float t = 0.05f; t < 0.99f; t += 0.05f) {
            // With the quadratic curves at t = 0.25: OutQuad gives 0.4375, and 1 - InQuad(0.75) is
            // 1 - 0.5625, the same.
            EXPECT_NEAR(evaluate(f.out, t), 1 - evaluate(f.in, 1 - t), 2e-5f) << "t = " << t;
            // Half-turn symmetry about the middle point (0.5, 0.5), which holds for Back and
            // Elastic too: InOutQuad gives 0.125 at 0.25 and 0.875 at 0.75.
            EXPECT_NEAR(evaluate(f.inOut, t), 1 - evaluate(f.inOut, 1 - t), 2e-5f) << "t = " << t;
            // Only the first half is compared with the In curve; the symmetry check above carries
            // the result over to the second. InOutQuad(0.25) = InQuad(0.5) / 2 = 0.125, whereas
            // InOutBack(0.25) is about -0.0997 and InBack(0.5) / 2 only -0.0438.
            if (f.inOutFromIn && t < 0.5f) {
                EXPECT_NEAR(evaluate(f.inOut, t), evaluate(f.in, 2 * t) / 2, 2e-5f) << "t = " << t;
            }
        }
    }
}

// Over a fine sweep: the plain curves rise steadily inside 0 ... 1, Bounce stays inside and
// lands on 1 at the end of each of its arcs, and Back, Elastic and the Out flashes swing past.
TEST(Ease, EachCurveKeepsItsShapeAcrossTheWholeRange) {
    enum class Shape { Rising, Bounces, SwingsPast };
    auto shapeOf = [](Ease e) {
        if (e == Ease::InBounce || e == Ease::OutBounce || e == Ease::InOutBounce) return Shape::Bounces;
        // Relies on the enum order: a curve declared between InBack and InOutElastic is expected
        // to swing past its ends.
        if (e >= Ease::InBack && e <= Ease::InOutElastic) return Shape::SwingsPast;
        if (e == Ease::OutFlash || e == Ease::InOutFlash) return Shape::SwingsPast;  // the others flash below 1
        return Shape::Rising;
    };
    for (int i = 0; i <= static_cast<int>(Ease::InOutFlash); ++i) {
        const Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(i);
        // Starting from 0, the value at t = 0, means low can only show a dip below the start and
        // high only a rise above it.
        float low = 0, high = 0, previous = 0;
        bool rising = true;
        for (int k = 1; k <= 1000; ++k) {
            const float v = evaluate(e, static_cast<float>(k) / 1000);
            low = std::min(low, v);
            high = std::max(high, v);
            // Once false it stays false, so a single dip anywhere in the sweep is remembered. The
            // 1e-6 lets rounding on the flat parts of a curve pass.
            rising = rising && v >= previous - 1e-6f;
            previous = v;
        }
        switch (shapeOf(e)) {
        case Shape::Rising:
            EXPECT_TRUE(rising);
            EXPECT_GE(low, 0.0f);
            EXPECT_LE(high, 1.0f);
            break;
        case Shape::Bounces:
            // A Bounce curve has to fall back between its arcs; one that only rose would stay in
            // range and still be wrong.
            EXPECT_FALSE(rising);
            EXPECT_GE(low, -1e-6f);
            EXPECT_LE(high, 1.0f + 1e-6f);
            break;
        // Either side is enough, since the In curves dip below 0 and the Out curves pass 1. The
        // 0.01 margin keeps rounding from counting as a swing.
        case Shape::SwingsPast: EXPECT_TRUE(low < -0.01f || high > 1.01f) << low << " ... " << high; break;
        }
    }
    // The arcs of OutBounce join at these times. The first arc is 7.5625 * t * t, which is 1 at t
    // = 1 / 2.75, as 7.5625 is 2.75 squared.
    for (float landing : {1 / 2.75f, 2 / 2.75f, 2.5f / 2.75f}) EXPECT_NEAR(evaluate(Ease::OutBounce, landing), 1.0f, 1e-4f);
}

TEST(Tween, MoveReachesItsEndOnGameTimeAndCompletesOnce) {
    test::TestWorld w;
    Transform& coin = w->createObject("coin").transform();
    coin.setLocalPosition({1, 0, 0});
    int completions = 0;
    moveLocalBy(coin, {3, 10, 0}, 0.5f).setEase(Ease::InOutFlash).onComplete([&] { ++completions; });
    // Ten of the tween's thirty frames, so it is stopped partway.
    w.frames(10);
    EXPECT_LT(coin.localPosition().y, 10.5f);
    // The world keeps stepping but game time stands still. A hundred frames would be far more than
    // the tween has left if it ran on real time.
    w->time().timeScale = 0;
    const Vec3 frozen = coin.localPosition();
    w.frames(100);
    EXPECT_EQ(coin.localPosition(), frozen);
    w->time().timeScale = 1;
    // Twenty frames finish the tween and twenty more follow, so a second completion or a further
    // move would be caught.
    w.frames(40);
    // Start (1, 0, 0) plus the offset (3, 10, 0). The comparison is exact: the last step has to
    // land on the end itself, whatever the eased steps before it rounded to.
    EXPECT_EQ(coin.localPosition(), Vec3(4, 10, 0));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(activeCount(*w.world), 0);
}

TEST(Tween, KillStopsWithOrWithoutCompleting) {
    for (bool complete : {false, true}) {
        test::TestWorld w;
        Transform& t = w->createObject("t").transform();
        int completions = 0;
        Tween tw = moveLocal(t, {0, 5, 0}, 1.0f).onComplete([&] { ++completions; });
        w.frames(10);
        tw.kill(complete);
        // Read straight after the kill, before another frame runs, so kill(true) has to apply the
        // end value itself and not leave it to the next step.
        const Vec3 at = t.localPosition();
        w.frames(100);
        EXPECT_EQ(t.localPosition(), at);
        EXPECT_EQ(completions, complete ? 1 : 0);
        // Ten frames into a tween of sixty, a plain kill leaves y short of 5; only completing puts
        // it there exactly.
        EXPECT_EQ(at.y == 5.0f, complete);
        EXPECT_FALSE(tw.active());
    }
}

TEST(Tween, ZeroLengthTweenAppliesItsEndAndCompletesOnce) {
    test::TestWorld w;
    Transform& t = w->createObject("t").transform();
    t.setLocalPosition({1, 0, 0});
    int completions = 0;
    Tween tw = moveLocal(t, {1, 4, 0}, 0.0f).onComplete([&] { ++completions; });
    w.frames(1);
    EXPECT_EQ(t.localPosition(), Vec3(1, 4, 0));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tw.active());
    EXPECT_EQ(activeCount(*w.world), 0);
    // Looks into the runner's own list, so a finished tween left behind there fails even if it is
    // no longer counted as active.
    EXPECT_TRUE(TweenRunner::of(*w.world).tweens().empty());
    t.setLocalPosition({0, 0, 0});
    w.frames(5);
    EXPECT_EQ(t.localPosition(), Vec3(0, 0, 0));  // nothing left to set it again
    EXPECT_EQ(completions, 1);
}

// Frames of 1/60 s: whatever a frame has left once the delay is over moves the tween on.
TEST(Tween, WhatADelayLeavesOfAFrameGoesIntoTheFirstStep) {
    struct Case {
        float delay;
        float afterFirstFrame;  // linear progress of a 1 s tween from 0 to 60, after one frame
    };
    // A frame is 0.01667 s and the value gains 60 a second. A delay of 0.01 s leaves 0.00667 s of
    // the first frame, which is 0.4; a delay of 1/120 s leaves half the frame, which is 0.5.
    const Case cases[] = {{0.0f, 1.0f}, {0.01f, 0.4f}, {1.0f / 120.0f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        test::TestWorld w;
        float v = 0;
        // Linear easing makes the value a direct measure of the time the tween has received.
        to(*w.world, [&] { return v; }, [&](float x) { v = x; }, 60.0f, 1.0f).setEase(Ease::Linear).setDelay(c.delay);
        w.frames(1);
        EXPECT_NEAR(v, c.afterFirstFrame, 1e-3f);
        w.frames(1);
        // The second frame counts in full, so it adds exactly one unit whatever the delay was; the
        // delay is taken off only once.
        EXPECT_NEAR(v, c.afterFirstFrame + 1.0f, 1e-3f);
    }
}

// Killed with completion before its delay is over, a tween still ends where it would have:
// relative tweens read their start then.
TEST(Tween, KillAndCompleteInTheDelayLandsOnTheEnd) {
    struct Case {
        const char* name;
        std::function<Tween(Transform&)> make;
        std::function<Vec3(const Transform&)> read;
        Vec3 end;
    };
    auto position = [](const Transform& t) { return t.localPosition(); };
    // The start at x = 2 tells the two moves apart: the absolute one ends at x = 0, the relative
    // one keeps x = 2 and so proves that the start was read.
    const Case cases[] = {
        {"moveLocal", [](Transform& t) { return moveLocal(t, {0, 5, 0}, 1.0f); }, position, {0, 5, 0}},
        {"moveLocalBy", [](Transform& t) { return moveLocalBy(t, {0, 5, 0}, 1.0f); }, position, {2, 5, 0}},
        {"scaleTo", [](Transform& t) { return scaleTo(t, {3, 3, 3}, 1.0f); },
         [](const Transform& t) { return t.localScale(); }, {3, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestWorld w;
        Transform& t = w->createObject("t").transform();
        t.setLocalPosition({2, 0, 0});
        const Vec3 origin = c.read(t);
        int completions = 0;
        Tween tw = c.make(t).setDelay(1.0f).onComplete([&] { ++completions; });
        w.frames(10);
        EXPECT_EQ(c.read(t), origin);  // still in the delay
        // No step has moved the target yet, so the kill has to do the whole tween at once: take
        // the start, apply the end and report completion.
        tw.kill(true);
        EXPECT_EQ(c.read(t), c.end);
        EXPECT_EQ(completions, 1);
        // Two seconds cover the whole delay and duration, so a tween that survived the kill would
        // have completed a second time by now.
        w.frames(120);
        EXPECT_EQ(c.read(t), c.end);
        EXPECT_EQ(completions, 1);
    }
}

TEST(Tween, TargetDestroyedMidwayEndsTheTween) {
    test::TestWorld w;
    GameObject& o = w->createObject("o");
    bool completed = false;
    Tween tw = scaleTo(o.transform(), {2, 2, 2}, 1.0f).onComplete([&] { completed = true; });
    w.frames(10);
    // The tween is a sixth of the way through. The frames that follow run past its planned end, so
    // it must neither touch the destroyed object nor report completion.
    w->destroy(o);
    w.frames(100);
    EXPECT_FALSE(tw.active());
    EXPECT_FALSE(completed);
    tw.kill(true);  // a stale handle does nothing
}

TEST(Tween, FloatThroughGetterAndSetterAndDelay) {
    test::TestWorld w;
    float fov = 60;
    Tween tw = to(*w.world, [&] { return fov; }, [&](float v) { fov = v; }, 100.0f, 2.0f).setDelay(1.0f);
    // 55 frames are about 0.92 s, just short of the 1 s delay. The 140 after them bring the total
    // to 3.25 s, past the 3 s of delay and duration.
    w.frames(55);
    EXPECT_FLOAT_EQ(fov, 60.0f);  // still waiting out the delay
    w.frames(140);
    EXPECT_FLOAT_EQ(fov, 100.0f);
    w->time().timeScale = 0;
    float menu = 0;
    to(*w.world, [&] { return menu; }, [&](float v) { menu = v; }, 1.0f, 0.5f).setUnscaled();
    w.frames(40);
    EXPECT_FLOAT_EQ(menu, 1.0f);  // unscaled tweens run while the game is frozen
}

TEST(Tween, RotationBeyondAWholeTurnIsMadeInFull) {
    test::TestWorld w;
    Transform& bike = w->createObject("bike").transform();
    // Two whole turns end where they began, so the final rotation alone can't tell a full spin
    // from no movement. The largest angle seen on the way does: at 12 degrees a frame the bike is
    // half round after 15 frames.
    float largestTurn = 0;
    rotateBy(bike, {720, 0, 0}, 1.0f).setEase(Ease::Linear);
    for (int i = 0; i < 70; ++i) {
        w.frames(1);
        largestTurn = std::max(largestTurn, angleBetween(bike.rotation(), kIdentity));
    }
    EXPECT_GT(largestTurn, 170.0f);  // it went round, not nowhere
    EXPECT_LT(angleBetween(bike.rotation(), kIdentity), 0.1f);
}

TEST(Tween, PunchScaleSwingsAndReturnsToItsStart) {
    test::TestWorld w;
    Transform& text = w->createObject("starsCount").transform();
    // Starts at the resting scale, so only growth raises it. Following x is enough because the
    // punch is the same on all three axes.
    float peak = 1;
    punchScale(text, {1, 1, 1}, 1.0f, 10, 1.0f);
    for (int i = 0; i < 70; ++i) {
        w.frames(1);
        peak = std::max(peak, text.localScale().x);
    }
    EXPECT_GT(peak, 1.5f);
    // Exact, because a remainder left by each punch would add up when the same text is punched
    // again and again.
    EXPECT_EQ(text.localScale(), Vec3(1, 1, 1));
}

} // namespace
} // namespace rr::tween
