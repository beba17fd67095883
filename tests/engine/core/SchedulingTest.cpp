// Scheduled calls and routines run on scaled time and end with their component.
#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

namespace rr {
namespace {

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
    EXPECT_EQ(t->repeats, 5);
    t->cancelInvoke();
    w.frames(30);
    EXPECT_EQ(t->repeats, 5);
    EXPECT_FALSE(t->isInvoking());
}

// A routine's locals are destroyed with it; the flag shows the frame was torn down.
struct Guard {
    bool* flag;
    ~Guard() { *flag = true; }
};

class Looper : public Behaviour {
public:
    bool* released = nullptr;
    int ticks = 0;
    Routine loop() {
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
    t->setEnabled(false);
    EXPECT_FALSE(t->isInvoking());
    t->setEnabled(true);
    RoutineHandle h = t->startRoutine(t->waitHalfSecond());
    EXPECT_TRUE(w->routines().running(h));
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
    EXPECT_EQ(l->ticks, 1);
    EXPECT_TRUE(released);
}

} // namespace
} // namespace rr
