// The runner's timing (waits, "after"), its reporting of every failed check and its log
// windows, on a bare world with a driver that records what it is asked.
#include <gtest/gtest.h>

#include <sstream>

#include "app/scenario/ScenarioRunner.h"
#include "tests/support/TestWorld.h"

namespace rr {
namespace {

// Objects by name through the world; calls are recorded, the rest is not needed here.
struct RecordingDriver : ScenarioDriver {
    // Held by reference, not owned. In `RunnerFixture` it is the world inside `w`, so the driver
    // must not outlive that fixture member.
    World& world;
    std::vector<std::string> calls;
    explicit RecordingDriver(World& w) : world(w) {}
    // Both lookups go by `s.text` alone and ignore whatever else the selector holds, so a step in
    // these tests has to give a plain object name.
    GameObject* find(const ObjectSelector& s) override { return world.find(s.text); }
    GameObject* findAny(const ObjectSelector& s) override { return world.find(s.text); }
    bool call(GameObject& o, const std::string&, const std::string& method, const std::vector<nlohmann::json>& args,
              std::string&) override {
        // Arguments are joined as JSON text, so a string keeps its quotes: 1 and "x" become `1,
        // "x"`. An empty list gives `close()`. The frame count is read at the moment of the call,
        // which lets a test check when a step ran as well as what it passed.
        std::string list;
        for (const nlohmann::json& a : args) list += (list.empty() ? "" : ", ") + a.dump();
        calls.push_back(o.name() + "." + method + "(" + list + ") at frame " + std::to_string(world.time().frameCount));
        return true;
    }
    // Reading and writing fields is refused with a message in `e`, so a scenario that needs a
    // field cannot pass here by accident.
    std::optional<nlohmann::json> field(GameObject&, const std::string&, const std::string&, std::string& e) override {
        e = "no fields";
        return std::nullopt;
    }
    bool setField(GameObject&, const std::string&, const std::string&, const nlohmann::json&, std::string& e) override {
        e = "no fields";
        return false;
    }
    std::optional<bool> enabled(GameObject&, const std::string&, std::string& e) override { return none<bool>(e); }
    std::optional<bool> playing(GameObject&, std::string& e) override { return none<bool>(e); }
    std::optional<Vec3> velocity(GameObject&, std::string& e) override { return none<Vec3>(e); }
    // Input steps report success but leave no trace in `calls`, so a test cannot tell from this
    // driver whether they ran.
    bool setKey(const std::string&, bool, std::string&) override { return true; }
    bool pressKey(const std::string&, std::string&) override { return true; }
    bool click(GameObject&, std::string&) override { return true; }
    std::optional<std::string> shownText(GameObject&, std::string& e) override { return none<std::string>(e); }
    // One refusal for the optional queries: it fills in the error and returns empty. It is a
    // template only because the queries differ in their value type.
    template <class T>
    static std::optional<T> none(std::string& e) {
        e = "not in this test";
        return std::nullopt;
    }
};

// Member order matters: `driver` is built from `*w`, and the runner is given the world, the driver
// and `out`. Declared last, the runner is destroyed first, while the things it was given still
// exist.
struct RunnerFixture {
    test::TestWorld w;
    RecordingDriver driver{*w};
    std::ostringstream out;
    std::unique_ptr<ScenarioRunner> runner;

    explicit RunnerFixture(const std::string& text) {
        std::vector<SceneError> errors;
        auto sc = parseScenario("s.json", text, errors);
        EXPECT_TRUE(sc) << (errors.empty() ? "" : errors.front().toString());
        runner = std::make_unique<ScenarioRunner>(std::move(*sc), *w, driver, out);
    }
    // Runs frames as the app does, until the scenario is over or `limit` frames ran.
    ScenarioRunner::Status run(int limit) {
        for (int i = 0; i < limit; ++i) {
            // The runner acts before the frame, so the steps of the first round see frame count 0.
            // When it is over the loop stops without running another frame, which leaves the frame
            // count at the moment the scenario ended.
            if (runner->beforeFrame() != ScenarioRunner::Status::Running) break;
            w.frames(1);
        }
        // Using up `limit` is not an end by itself; a runner that is still going is told to
        // finish, and the status is read after that.
        if (runner->status() == ScenarioRunner::Status::Running) runner->endEarly();
        return runner->status();
    }
};

TEST(ScenarioRunner, AWaitEndsTheFrameItsConditionHoldsAndAfterCountsFromThere) {
    RunnerFixture f(R"({"steps": [
        {"waitUntil": {"expectPref": {"key": "Go", "value": 1}}, "timeout": 5},
        {"call": {"object": "Gate", "component": "C", "method": "open", "arg": 1}},
        {"after": 0.5, "call": {"object": "Gate", "component": "C", "method": "open", "arg": 2}}
    ]})");
    f.w->createObject("Gate");
    // These frames are driven by hand because `run(10)` would call `endEarly()` while the wait is
    // still open, and the scenario could not go on afterwards.
    for (int i = 0; i < 10; ++i) {
        f.runner->beforeFrame();
        f.w.frames(1);
    }
    EXPECT_TRUE(f.driver.calls.empty());
    // Set between frames, so the check before frame 10 is the first to see it. The untimed call
    // follows in that same frame, and 0.5 s at 60 frames a second is 30 frames, which puts the
    // second call at frame 40.
    f.w->prefs().setInt("Go", 1);
    EXPECT_EQ(f.run(100), ScenarioRunner::Status::Done);
    EXPECT_EQ(f.driver.calls, (std::vector<std::string>{"Gate.open(1) at frame 10", "Gate.open(2) at frame 40"}));
}

TEST(ScenarioRunner, ACallPassesAllItsArgumentsToOneCall) {
    RunnerFixture f(R"({"steps": [
        {"call": {"object": "Gate", "component": "C", "method": "place", "args": [1, "x", {"ref": "Gate"}, [0, 1.5, 2]]}},
        {"call": {"object": "Gate", "component": "C", "method": "close", "args": []}}
    ]})");
    f.w->createObject("Gate");
    EXPECT_EQ(f.run(5), ScenarioRunner::Status::Done);
    // The reference object reaches the driver as plain JSON and the nested array stays one
    // argument. Neither step waits, so both calls fall in frame 0.
    EXPECT_EQ(f.driver.calls, (std::vector<std::string>{R"(Gate.place(1, "x", {"ref":"Gate"}, [0,1.5,2]) at frame 0)",
                                                        "Gate.close() at frame 0"}));
}

TEST(ScenarioRunner, AWaitThatTimesOutEndsTheRunWithWhatItFoundLast) {
    RunnerFixture f(R"({"steps": [
        {"waitUntil": {"expectActive": {"object": "Panel", "active": true}}, "timeout": 1},
        {"call": {"object": "Panel", "component": "C", "method": "never"}}
    ]})");
    // The limit lies far beyond the timeout, so it is the wait that ends the run: 1 s is 60
    // frames, and the check at frame count 60 fails before another frame is run. "Panel" is never
    // created, so the last finding is a missing object, and the call after the wait is not made.
    EXPECT_EQ(f.run(200), ScenarioRunner::Status::Failed);
    EXPECT_EQ(f.w->time().frameCount, 60);
    EXPECT_EQ(f.runner->failures(), (std::vector<std::string>{
                                        "s.json: step 1 (waitUntil) failed: not met within 1 s: no object \"Panel\" in "
                                        "the running scene"}));
    EXPECT_TRUE(f.driver.calls.empty());
}

TEST(ScenarioRunner, EveryFailedCheckIsReportedAndTheRunGoesOn) {
    RunnerFixture f(R"({"steps": [
        {"expectPref": {"key": "A", "value": 1}},
        {"setPref": {"key": "B", "value": 4}},
        {"expectPref": {"key": "B", "atMost": 3}},
        {"expectTimeScale": 1},
        {"at": 0.5, "expectCompare": {"left": {"pref": "B"}, "op": "<", "right": {"pref": "A"}}},
        {"print": {"pref": "B"}}
    ]})");
    // The run reaches its last step and is still Failed, because one failed check is enough.
    // Preference A is never set and reads as 0, B is 4, and step 4 passes and so adds no entry.
    // Step numbers count from 1 and include the steps that are not checks.
    EXPECT_EQ(f.run(100), ScenarioRunner::Status::Failed);
    EXPECT_EQ(f.runner->failures(), (std::vector<std::string>{
                                        "s.json: step 1 failed: expected preference \"A\" = 1, found 0",
                                        "s.json: step 3 failed: expected preference \"B\" at most 3, found 4",
                                        "s.json: step 5 (at 0.5 s) failed: expected preference \"B\" (4) < "
                                        "preference \"A\" (0)",
                                    }));
    EXPECT_EQ(f.out.str(), "s.json: step 6: preference \"B\" = 4\n");
}

TEST(ScenarioRunner, LogChecksCountLinesAndLookOnlyAfterALabelledStep) {
    RunnerFixture f(R"({"steps": [
        {"label": "first", "expectLog": {"line": "tick", "count": 1}},
        {"frame": 3, "expectLog": {"line": "tick", "atLeast": 3, "since": "first"}},
        {"expectNoLog": {"line": "tick", "since": "first"}}
    ]})");
    // Written before the runner's first look, so step 1 counts 2 lines where it expects 1. It
    // fails, yet its label still serves as the start of the later windows.
    f.w->log().write("tick");
    f.w->log().write("tick");
    for (int i = 0; i < 3; ++i) {
        f.runner->beforeFrame();
        // Writing after `beforeFrame()` puts the first of these lines behind step 1, inside the
        // "since" window. Three rounds give the three lines that step 2 needs at frame 3; the same
        // lines make step 3 fail.
        f.w->log().write("tick");
        f.w.frames(1);
    }
    EXPECT_EQ(f.run(10), ScenarioRunner::Status::Failed);
    EXPECT_EQ(f.runner->failures(), (std::vector<std::string>{
                                        "s.json: step 1 failed: expected the number of log lines \"tick\" = 1, found 2",
                                        "s.json: step 3 failed: expected no log line \"tick\" since step 1, found it written",
                                    }));
}

} // namespace
} // namespace rr
