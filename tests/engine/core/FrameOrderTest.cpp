// The frame's phases and the lifecycle hooks run in one fixed order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

namespace rr {
namespace {

using Trace = std::vector<std::string>;

// Writes a line to the shared trace for each hook. Two of them on one object, A and B, show both
// the order of the phases and the order of components within a phase.
class Recorder : public Behaviour {
public:
    Recorder(Trace& trace, std::string name) : trace_(trace), name_(std::move(name)) {}
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override {
        note("start");
        // Only A schedules extra work, so each kind of deferred call shows up once in the trace.
        if (name_ == "A") {
            // A zero delay does not mean at once: the call made in start() runs later in the same
            // frame, after the updates.
            invoke(&Recorder::scheduled, 0.0f);
            // The routine runs right here up to its first co_await, which is why "A.routine
            // begins" comes before "B.start".
            startRoutine(routine());
        }
    }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update() override {
        note("update");
        // Posted in the first frame only. The action waits until the late updates are done.
        if (name_ == "A" && world().time().frameCount == 1)
            world().executor().post([this] { note("mainThreadAction"); });
    }
    void lateUpdate() override { note("lateUpdate"); }
    void onGUI() override { note("onGUI"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

    void scheduled() { note("invoke"); }
    Routine routine() {
        note("routine begins");
        co_await nextFrame();
        note("routine resumes");
    }

private:
    void note(const std::string& what) { trace_.push_back(name_ + "." + what); }
    // A reference, so the trace has to outlive the world that owns the recorder.
    Trace& trace_;
    std::string name_;
};

class RecordingModule : public WorldModule {
public:
    RecordingModule(World& world, Trace& trace) : world_(world), trace_(trace) {}
    // The frame counter has not moved on yet when this hook runs, hence the + 1.
    void beginFrame() override { trace_.push_back("frame " + std::to_string(world_.time().frameCount + 1)); }
    void fixedStep(float) override { trace_.push_back("physics step"); }
    void endOfFrame() override { trace_.push_back("end of frame"); }
    void render() override {
        trace_.push_back("render");
        // The onGUI hooks are reached through this call, so they land right after "render" in the
        // trace.
        world_.runGui();
    }

private:
    World& world_;
    Trace& trace_;
};

class RecordingStore : public MemoryPrefsStore {
public:
    explicit RecordingStore(Trace& trace) : trace_(trace) {}
    void commit() override { trace_.push_back("prefs commit"); }

private:
    Trace& trace_;
};

TEST(FrameOrder, EveryHookAcrossTwoFramesAndAFixedStep) {
    Trace trace;
    RecordingStore prefs(trace);
    FakePlatform platform;
    Log log;
    log.setEcho(false);
    {
        // The world lives in an inner scope, so its teardown is over before the trace is compared,
        // and any line added by it would be noticed.
        World world(prefs, platform, log);
        world.addModule<RecordingModule>(world, trace);
        GameObject& obj = world.createObject("obj");
        obj.addComponent<Recorder>(trace, "A");
        obj.addComponent<Recorder>(trace, "B");
        // Frame 1 ends at 1/60 s, before the first 0.02 s fixed step; frame 2 runs one.
        world.step(1.0f / 60.0f);
        // Time is now 1/30 s, past the fixed step at 0.02 s but short of the one at 0.04 s.
        world.step(1.0f / 60.0f);
        // This only marks the object: both recorders still go through the fixed step and updates
        // of frame 3 and drop out before its render, so no onGUI follows.
        world.destroy(obj);
        // Time reaches 0.05 s, which brings the second fixed step, due at 0.04 s.
        world.step(1.0f / 60.0f);
    }
    const Trace expected = {
        "A.awake", "A.onEnable", "B.awake", "B.onEnable",
        // frame 1
        "frame 1", "A.start", "A.routine begins", "B.start", "A.update", "B.update", "A.invoke",
        "A.lateUpdate", "B.lateUpdate", "A.mainThreadAction", "end of frame", "render", "A.onGUI", "B.onGUI",
        "prefs commit",
        // frame 2
        "frame 2", "A.fixedUpdate", "B.fixedUpdate", "physics step", "A.update", "B.update", "A.routine resumes",
        "A.lateUpdate", "B.lateUpdate", "end of frame", "render", "A.onGUI", "B.onGUI", "prefs commit",
        // frame 3: destroyed at its end, every onDisable before any onDestroy
        "frame 3", "A.fixedUpdate", "B.fixedUpdate", "physics step", "A.update", "B.update", "A.lateUpdate",
        "B.lateUpdate", "A.onDisable", "B.onDisable", "A.onDestroy", "B.onDestroy", "end of frame", "render",
        "prefs commit"};
    // Compares the full lists, so an extra, missing or moved hook fails the test.
    EXPECT_EQ(trace, expected);
}

TEST(FrameOrder, ClockFollowsScaleAndCap) {
    test::TestWorld w;
    Time& t = w->time();
    w->step(1.0f);  // a long stall counts as the 1/3 s cap
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime, 1.0f / 3.0f);
    t.timeScale = 0.5f;
    w->step(0.1f);
    // 0.1 s of real time at half scale.
    EXPECT_FLOAT_EQ(t.deltaTime, 0.05f);
    // The first step ran at scale 1 and counts in full; the new scale affects only the second.
    // Unscaled time takes both as they are.
    EXPECT_NEAR(t.time, 1.0 / 3.0 + 0.05, 1e-6);
    EXPECT_NEAR(t.unscaledTime, 1.0 / 3.0 + 0.1, 1e-6);
    EXPECT_EQ(t.frameCount, 2);
    // Fixed steps never run ahead of scaled time.
    EXPECT_LE(t.fixedTime, t.time);
    // Together with the line above, fixed time lags behind scaled time by less than one fixed
    // step.
    EXPECT_GT(t.fixedTime + t.fixedDeltaTime, t.time);
}

class FixedCounter : public Behaviour {
public:
    int fixed = 0;
    float seenDelta = 0;
    void fixedUpdate() override {
        ++fixed;
        // During a fixed step deltaTime reads as the fixed delta; the frame's own value would be
        // 1/60.
        seenDelta = world().time().deltaTime;
    }
};

TEST(FrameOrder, FixedStepsStopAtTimeScaleZeroAndSeeTheFixedDelta) {
    test::TestWorld w;
    auto* c = w->createObject("o").addComponent<FixedCounter>();
    w.frames(60);
    EXPECT_EQ(c->fixed, 50);  // one second of 0.02 s steps
    EXPECT_FLOAT_EQ(c->seenDelta, 0.02f);
    w->time().timeScale = 0;
    w.frames(60);
    EXPECT_EQ(c->fixed, 50);
    w->time().timeScale = 1;
    w->time().fixedDeltaTime = 0.01f;
    w.frames(60);
    // One more second in steps of 0.01 s adds 100 to the 50. One step of slack allows for rounding
    // and for the remainder carried over from the old step size.
    EXPECT_NEAR(c->fixed, 150, 1);
}

} // namespace
} // namespace rr
