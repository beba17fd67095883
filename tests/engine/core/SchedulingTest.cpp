// Scheduled calls and routines run on scaled time and end with their component.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/TestWorld.h"

namespace rr {
namespace {

// Steps a test world frame by frame and checks in which frames delayed calls, repeating calls and
// coroutine routines run, and what ends them. Small behaviours record frame numbers or tick
// counts; a test adds one to a new object, schedules work on it, advances the world and reads the
// record back. The number of frames stepped before an expectation is therefore part of that
// expectation. Earlier tests use the world's default frame, 15 of which make 0.25 s, while later
// ones choose their own frame length so that sums of time are exact.
class Timed : public Behaviour {
public:
    int64_t onceFrame = -1;
    int repeats = 0;
    int64_t routineFrame = -1;
    bool routineDone = false;
    std::function<bool()> gate;

    void once() { onceFrame = world().time().frameCount; }
    void repeat() { ++repeats; }
    Routine waitHalfSecond() {
        co_await waitSeconds(0.5f);
        routineFrame = world().time().frameCount;
        // An unset gate counts as closed. It is tested before the call because calling an empty
        // std::function throws.
        co_await waitUntil([this] { return gate && gate(); });
        routineDone = true;
    }
};

TEST(Scheduling, CallsAndRoutinesStandStillAtTimeScaleZero) {
    test::TestWorld w;
    auto* t = w->createObject("o").addComponent<Timed>();
    t->invoke(&Timed::once, 0.5f);
    t->invokeRepeating(&Timed::repeat, 0.0f, 0.1f);
    t->startRoutine(t->waitHalfSecond());
    w.frames(15);  // 0.25 s
    EXPECT_EQ(t->onceFrame, -1);
    EXPECT_EQ(t->routineFrame, -1);
    const int repeatsBefore = t->repeats;
    EXPECT_EQ(repeatsBefore, 3);  // at 0, 0.1 and 0.2 s

    // No scaled time passes at scale 0, so 600 frames, ten seconds at normal scale, must leave the
    // pending call, the wait and the repeat count as they were.
    w->time().timeScale = 0;
    w.frames(600);
    EXPECT_EQ(t->onceFrame, -1);
    EXPECT_EQ(t->routineFrame, -1);
    EXPECT_EQ(t->repeats, repeatsBefore);
    EXPECT_TRUE(t->isInvoking(&Timed::once));

    w->time().timeScale = 1;
    w.frames(20);
    // 0.5 s of scaled time is reached 15 frames after the unfreeze: frame 15 + 600 + 15.
    EXPECT_NEAR(static_cast<double>(t->onceFrame), 630.0, 1.0);
    EXPECT_EQ(t->routineFrame, t->onceFrame);
    EXPECT_FALSE(t->isInvoking(&Timed::once));
    EXPECT_TRUE(t->isInvoking(&Timed::repeat));
    EXPECT_FALSE(t->routineDone);
    bool open = false;
    // The gate reads open by reference, so a later change is seen at the next poll: three frames
    // pass with it closed, then one frame is enough to finish the routine.
    t->gate = [&] { return open; };
    w.frames(3);
    EXPECT_FALSE(t->routineDone);
    open = true;
    w.frames(1);
    EXPECT_TRUE(t->routineDone);
}

TEST(Scheduling, CancelByMethodOrAll) {
    test::TestWorld w;
    auto* t = w->createObject("o").addComponent<Timed>();
    t->invoke(&Timed::once, 0.1f);
    t->invokeRepeating(&Timed::repeat, 0.1f, 0.1f);
    t->cancelInvoke(&Timed::once);
    EXPECT_FALSE(t->isInvoking(&Timed::once));
    EXPECT_TRUE(t->isInvoking(&Timed::repeat));
    w.frames(30);
    EXPECT_EQ(t->onceFrame, -1);
    // Thirty frames make 0.5 s, so calls fall due at 0.1, 0.2, 0.3, 0.4 and 0.5 s; cancelling once
    // has left this series untouched.
    EXPECT_EQ(t->repeats, 5);
    t->cancelInvoke();
    w.frames(30);
    EXPECT_EQ(t->repeats, 5);
    EXPECT_FALSE(t->isInvoking());
}

// A routine's locals are destroyed with it; the flag shows the frame was torn down.
struct Guard {
    // The destructor writes through this without a check, so the bool must still exist when the
    // routine's frame is destroyed.
    bool* flag;
    ~Guard() { *flag = true; }
};

class Looper : public Behaviour {
public:
    bool* released = nullptr;
    int ticks = 0;
    Routine loop() {
        // The pointer is copied when the body starts, so released has to be set before the routine
        // is started.
        Guard g{released};
        for (;;) {
            ++ticks;
            co_await waitSeconds(0.1f);
        }
    }
    Routine stopsItself() {
        Guard g{released};
        co_await nextFrame();
        stopAllRoutines();
        ++ticks;  // still runs: the routine ends at its next wait
        co_await nextFrame();
        ++ticks;
    }
};

struct EndCase {
    // Used as the suffix of the generated test name, where GoogleTest accepts only letters, digits
    // and underscores.
    const char* name;
    std::function<void(World&, Looper&)> end;
};

class RoutineEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(RoutineEnds, RoutineStopsAndItsFrameIsReleased) {
    test::TestWorld w;
    bool released = false;
    Looper* l = w->createObject("o").addComponent<Looper>();
    l->released = &released;
    l->startRoutine(l->loop());
    w.frames(10);
    const int ticks = l->ticks;
    EXPECT_GT(ticks, 0);
    // Some endings destroy the component and would leave l dangling, so the tick count is read
    // again through a Ref, and only while that still refers to something.
    Ref<Looper> ref(l);
    GetParam().end(*w.world, *l);
    w.frames(30);
    EXPECT_TRUE(released);
    if (ref) {
        EXPECT_EQ(ref->ticks, ticks);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Core, RoutineEnds,
    ::testing::Values(EndCase{"disabled", [](World&, Looper& l) { l.setEnabled(false); }},
                      EndCase{"objectDeactivated", [](World&, Looper& l) { l.gameObject().setActive(false); }},
                      EndCase{"objectDestroyed", [](World& w, Looper& l) { w.destroy(l.gameObject()); }},
                      EndCase{"componentDestroyed", [](World& w, Looper& l) { w.destroy(l); }},
                      EndCase{"stopAll", [](World&, Looper& l) { l.stopAllRoutines(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Scheduling, DisablingCancelsCallsAndStopByHandle) {
    test::TestWorld w;
    auto* t = w->createObject("o").addComponent<Timed>();
    t->invokeRepeating(&Timed::repeat, 0.1f, 0.1f);
    // Disabling drops the repeating call for good: enabling the component again does not bring it
    // back, so repeats is still 0 after the 60 frames below.
    t->setEnabled(false);
    EXPECT_FALSE(t->isInvoking());
    t->setEnabled(true);
    RoutineHandle h = t->startRoutine(t->waitHalfSecond());
    EXPECT_TRUE(w->routines().running(h));
    // Left running, the routine would record its frame at 0.5 s, well within the 60 frames stepped
    // next.
    t->stopRoutine(h);
    w.frames(60);
    EXPECT_EQ(t->routineFrame, -1);
    EXPECT_EQ(t->repeats, 0);
}

TEST(Scheduling, RoutineStoppingItselfEndsAtItsNextWait) {
    test::TestWorld w;
    bool released = false;
    Looper* l = w->createObject("o").addComponent<Looper>();
    l->released = &released;
    l->startRoutine(l->stopsItself());
    w.frames(5);
    // Only the increment between the stop and the following wait counts; reaching the one after
    // that wait would make this 2.
    EXPECT_EQ(l->ticks, 1);
    EXPECT_TRUE(released);
}

// Frames and periods in powers of two, so that scaled time adds up exactly.
constexpr float kFrame = 1.0f / 64;
constexpr float kPeriod = 1.0f / 8;  // eight frames

class Ticker : public Behaviour {
public:
    std::vector<int64_t> calls;  // the frame of every call
    int cancelOnCall = 0;        // cancels itself from inside this call (counted from 1)
    bool cancelAllOnCall = false;

    void tick() {
        calls.push_back(world().time().frameCount);
        // The current call is already recorded here, so the count starts at 1 and a cancelOnCall
        // of 0 never matches.
        if (static_cast<int>(calls.size()) != cancelOnCall) return;
        if (cancelAllOnCall) cancelInvoke();
        else cancelInvoke(&Ticker::tick);
    }
    int callsIn(int64_t first, int64_t last) const {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](int64_t f) { return f >= first && f <= last; }));
    }
};

void stepFrames(test::TestWorld& w, int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) w->step(dt);
}

TEST(Scheduling, AFrameLongerThanThePeriodGivesAtMostOneCatchUpCall) {
    test::TestWorld w;
    auto* t = w->createObject("o").addComponent<Ticker>();
    t->invokeRepeating(&Ticker::tick, 0.0f, kPeriod);
    stepFrames(w, 10);
    EXPECT_EQ(t->calls, (std::vector<int64_t>{1, 8}));  // due at 0 and at 1/8 s
    // Frame 11 lasts two and a half periods.
    stepFrames(w, 1, 2.5f * kPeriod);
    // This frame runs from 10/64 to 30/64 s and passes two due times, 16/64 and 24/64, yet makes a
    // single call.
    EXPECT_EQ(t->callsIn(11, 11), 1) << "one call in the long frame";
    stepFrames(w, 7);  // frames 12 ... 18: less than a period
    EXPECT_LE(t->callsIn(12, 18), 1) << "no burst after the long frame";
    // Then the period is kept again: one call every eight frames.
    stepFrames(w, 64);
    // The calls are stored in frame order and frame 82 is the last one stepped, so the calls of
    // frames 19 to 82 are the tail of the list.
    std::vector<int64_t> after(t->calls.end() - t->callsIn(19, 82), t->calls.end());
    ASSERT_EQ(after.size(), 8u);
    for (size_t i = 1; i < after.size(); ++i) EXPECT_EQ(after[i] - after[i - 1], 8) << "call " << i;
}

TEST(Scheduling, ARepeatingCallThatCancelsItselfIsNeverCalledAgain) {
    struct Case {
        const char* name;
        int cancelOnCall;
        bool all;
    };
    const Case cases[] = {{"byMethodFirstCall", 1, false}, {"byMethodThirdCall", 3, false}, {"allThirdCall", 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestWorld w;
        auto* t = w->createObject("o").addComponent<Ticker>();
        t->cancelOnCall = c.cancelOnCall;
        t->cancelAllOnCall = c.all;
        t->invokeRepeating(&Ticker::tick, kPeriod, kPeriod);
        stepFrames(w, 128);  // two seconds: sixteen periods
        // Left alone, the call would run sixteen times in these two seconds, so a count equal to
        // cancelOnCall shows that the cancelling call was the last.
        EXPECT_EQ(static_cast<int>(t->calls.size()), c.cancelOnCall);
        EXPECT_FALSE(t->isInvoking(&Ticker::tick));
        EXPECT_FALSE(t->isInvoking());
    }
}

class Waiter : public Behaviour {
public:
    std::vector<int64_t> woke;  // the frame each wait ended in
    // The list is taken by value so that the routine's frame keeps its own copy across the waits;
    // a reference could dangle once the caller's list is gone.
    Routine waits(std::vector<float> seconds) {
        for (float s : seconds) {
            co_await waitSeconds(s);
            woke.push_back(world().time().frameCount);
        }
    }
};

// Frames of a quarter second: a wait that ends on a frame's time resumes in that frame.
TEST(Scheduling, AWaitEndingExactlyOnAFrameResumesInThatFrame) {
    struct Case {
        const char* name;
        std::vector<float> waits;
        std::vector<int64_t> frames;
    };
    // Each wait starts where the one before it ended: 0.25 s ends in frame 1, 0.5 s more reaches
    // 0.75 s in frame 3, and another 0.25 s reaches 1 s in frame 4. A wait of 0.3 s is not over at
    // 0.25 s, so it ends in frame 2.
    const Case cases[] = {
        {"oneFrame", {0.25f}, {1}},
        {"twoFrames", {0.5f}, {2}},
        {"oneAfterAnother", {0.25f, 0.5f, 0.25f}, {1, 3, 4}},
        {"betweenFrames", {0.3f}, {2}},  // ends in the next frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestWorld w;
        auto* r = w->createObject("o").addComponent<Waiter>();
        r->startRoutine(r->waits(c.waits));
        stepFrames(w, 8, 0.25f);
        EXPECT_EQ(r->woke, c.frames);
    }
}

} // namespace
} // namespace rr
