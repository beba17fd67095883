/*
 * Walks a scenario's steps with one cursor, next_, which only moves forward. beforeFrame() asks
 * due() about the step at the cursor, then passes a waitUntil to wait() and anything else to
 * run(), until a step has to hold back or the list ends. Misses collect in failures_, while
 * status_ decides whether the run goes on.
 */
#include "app/scenario/ScenarioRunner.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"

namespace rr {

ScenarioRunner::ScenarioRunner(Scenario scenario, World& world, ScenarioDriver& driver, std::ostream& out)
    : scenario_(std::move(scenario)), world_(world), driver_(driver), out_(out),
      logMarks_(scenario_.steps.size(), 0) {
    // With no steps there is nothing at the cursor, so the run is over at once; endEarly() relies
    // on Running meaning that next_ is a valid index.
    if (scenario_.steps.empty()) status_ = Status::Done;
}

bool ScenarioRunner::due(const ScenarioStep& step) const {
    const Time& t = world_.time();
    if (step.frame) return t.frameCount >= *step.frame;
    // The 1e-9 absorbs rounding in a clock summed from frame times: eight additions of 0.1 give
    // 0.7999999999999999, which still counts as 0.8.
    if (step.at) return t.unscaledTime + 1e-9 >= *step.at;
    if (step.after) return t.unscaledTime + 1e-9 >= lastRanAt_ + *step.after;
    return true;
}

ScenarioRunner::Status ScenarioRunner::beforeFrame() {
    while (status_ == Status::Running && next_ < scenario_.steps.size()) {
        const ScenarioStep& step = scenario_.steps[next_];
        // A step that is not due also holds back those behind it, even if their own time has come.
        if (!due(step)) return status_;
        if (step.action == ScenarioStep::Action::WaitUntil) {
            if (!wait(step)) return status_;
        } else if (!run(step)) {
            status_ = Status::Failed;
            return status_;
        }
        // Taken after the step, so lines it logged itself lie before its mark. For a waitUntil,
        // mark and time date from when the condition held: met at 4.0, a following "after" of 1.5
        // falls due at 5.5.
        logMarks_[next_] = world_.log().captured().size();
        lastRanAt_ = world_.time().unscaledTime;
        ++next_;
    }
    if (status_ == Status::Running) status_ = failures_.empty() ? Status::Done : Status::Failed;
    return status_;
}

bool ScenarioRunner::wait(const ScenarioStep& step) {
    const double now = world_.time().unscaledTime;
    if (!waitingSince_) waitingSince_ = now;
    auto miss = evaluate(step.check);
    if (!miss) {
        waitingSince_.reset();
        return true;
    }
    // Tested only after a miss, so a condition that first holds on the frame the timeout expires
    // still passes.
    if (now + 1e-9 >= *waitingSince_ + step.timeout) {
        fail(step, fmt::format("not met within {} s: {}", step.timeout, *miss));
        status_ = Status::Failed;
    }
    return false;
}

void ScenarioRunner::endEarly() {
    if (status_ != Status::Running) return;
    status_ = Status::Failed;
    const ScenarioStep& step = scenario_.steps[next_];
    std::string what = fmt::format("{}: the run ended before {} ran", scenario_.file, step.describeWhen());
    // Set only once the step at the cursor is a waitUntil that has been checked and missed.
    if (waitingSince_)
        if (auto miss = evaluate(step.check)) what += " (it was still waiting: " + *miss + ")";
    failures_.push_back(what);
}

void ScenarioRunner::fail(const ScenarioStep& step, const std::string& what) {
    failures_.push_back(fmt::format("{}: {} failed: {}", scenario_.file, step.describeWhen(), what));
}

GameObject* ScenarioRunner::target(const ObjectSelector& selector, std::string& error) {
    GameObject* o = driver_.find(selector);
    if (!o) error = selector.missing();
    return o;
}

bool ScenarioRunner::run(const ScenarioStep& step) {
    using A = ScenarioStep::Action;
    std::string error;
    // Reads error at the time of the call, and returns false so that it can follow || in a return.
    auto failed = [&] {
        fail(step, error);
        return false;
    };
    switch (step.action) {
    case A::Call: {
        GameObject* o = target(step.target, error);
        if (!o) return failed();
        if (driver_.call(*o, step.component, step.name, step.args, error)) return true;
        error = fmt::format("/steps/{}/call: {}", step.index, error);
        return failed();
    }
    case A::Hold:
    case A::Release:
        for (const std::string& k : step.keys)
            if (!driver_.setKey(k, step.action == A::Hold, error)) return failed();
        return true;
    case A::Press:
        for (const std::string& k : step.keys)
            if (!driver_.pressKey(k, error)) return failed();
        return true;
    case A::Click: {
        GameObject* o = target(step.target, error);
        return (o && driver_.click(*o, error)) || failed();
    }
    case A::SetPref: world_.prefs().setInt(step.name, step.value.get<int>()); return true;
    case A::SetOnline: world_.platform().forceOnline(step.flag); return true;
    case A::SetField: {
        GameObject* o = target(step.target, error);
        return (o && driver_.setField(*o, step.component, step.name, step.value, error)) || failed();
    }
    case A::Print: {
        auto v = read(step.source, error);
        if (!v) return failed();
        out_ << fmt::format("{}: {}: {} = {}\n", scenario_.file, step.describeWhen(), step.source.describe(), showValue(*v))
             << std::flush;
        return true;
    }
    // A miss is recorded but still returns true, so later steps run; beforeFrame() turns it into
    // Failed after the last one.
    case A::Expect:
        if (auto miss = evaluate(step.check)) fail(step, *miss);
        return true;
    case A::WaitUntil: return true;
    }
    return true;
}

} // namespace rr
