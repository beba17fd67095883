#include "app/scenario/ScenarioRunner.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"

namespace rr {

ScenarioRunner::ScenarioRunner(Scenario scenario, World& world, ScenarioDriver& driver)
    : scenario_(std::move(scenario)), world_(world), driver_(driver) {
    if (scenario_.steps.empty()) status_ = Status::Done;
}

bool ScenarioRunner::due(const ScenarioStep& step) const {
    const Time& t = world_.time();
    if (step.frame) return t.frameCount >= *step.frame;
    if (step.at) return t.unscaledTime + 1e-9 >= *step.at;
    return true;
}

ScenarioRunner::Status ScenarioRunner::beforeFrame() {
    while (status_ == Status::Running && next_ < scenario_.steps.size() && due(scenario_.steps[next_])) {
        if (!run(scenario_.steps[next_])) {
            status_ = Status::Failed;
            return status_;
        }
        ++next_;
    }
    if (status_ == Status::Running && next_ == scenario_.steps.size()) status_ = Status::Done;
    return status_;
}

void ScenarioRunner::endEarly() {
    if (status_ != Status::Running) return;
    status_ = Status::Failed;
    failure_ = fmt::format("{}: the run ended before {} ran", scenario_.file, scenario_.steps[next_].describeWhen());
}

bool ScenarioRunner::fail(const ScenarioStep& step, const std::string& what) {
    failure_ = fmt::format("{}: {} failed: {}", scenario_.file, step.describeWhen(), what);
    return false;
}

GameObject* ScenarioRunner::target(const ScenarioStep& step) {
    GameObject* o = driver_.find(step.target);
    if (!o) fail(step, "no object " + step.target.describe() + " in the running scene");
    return o;
}

bool ScenarioRunner::run(const ScenarioStep& step) {
    using A = ScenarioStep::Action;
    std::string error;
    switch (step.action) {
    case A::Call: {
        GameObject* o = target(step);
        if (!o) return false;
        if (!driver_.call(*o, step.component, step.name, step.value, error)) return fail(step, error);
        return true;
    }
    case A::Hold:
    case A::Release:
        for (const std::string& k : step.keys)
            if (!driver_.setKey(k, step.action == A::Hold, error)) return fail(step, error);
        return true;
    case A::Press:
        for (const std::string& k : step.keys)
            if (!driver_.pressKey(k, error)) return fail(step, error);
        return true;
    case A::Click: {
        GameObject* o = target(step);
        if (!o) return false;
        if (!driver_.click(*o, error)) return fail(step, error);
        return true;
    }
    case A::SetPref: world_.prefs().setInt(step.name, step.value.get<int>()); return true;
    case A::SetOnline: world_.platform().forceOnline(step.flag); return true;
    case A::ExpectPref: {
        const int found = world_.prefs().getInt(step.name);
        if (found != step.value.get<int>())
            return fail(step, fmt::format("expected preference \"{}\" = {}, found {}", step.name, step.value.get<int>(), found));
        return true;
    }
    case A::ExpectActive: {
        GameObject* o = target(step);
        if (!o) return false;
        if (o->activeInHierarchy() != step.flag)
            return fail(step, fmt::format("expected {} to be {}, found it {}", step.target.describe(),
                                          step.flag ? "active" : "inactive", o->activeInHierarchy() ? "active" : "inactive"));
        return true;
    }
    case A::ExpectField: {
        GameObject* o = target(step);
        if (!o) return false;
        auto v = driver_.field(*o, step.component, step.name, error);
        if (!v) return fail(step, error);
        if (step.atLeast || step.atMost) {
            const std::string what = fmt::format("{}.{} of {}", step.component, step.name, step.target.describe());
            if (!v->is_number()) return fail(step, fmt::format("expected {} to be a number, found {}", what, v->dump()));
            const double x = v->get<double>();
            if (step.atLeast && x < *step.atLeast)
                return fail(step, fmt::format("expected {} at least {}, found {}", what, *step.atLeast, v->dump()));
            if (step.atMost && x > *step.atMost)
                return fail(step, fmt::format("expected {} at most {}, found {}", what, *step.atMost, v->dump()));
            return true;
        }
        // Numbers compare as numbers, so 3 matches 3.0.
        const bool same = (v->is_number() && step.value.is_number()) ? v->get<double>() == step.value.get<double>() : *v == step.value;
        if (!same)
            return fail(step, fmt::format("expected {}.{} of {} = {}, found {}", step.component, step.name,
                                          step.target.describe(), step.value.dump(), v->dump()));
        return true;
    }
    case A::ExpectLog:
    case A::ExpectNoLog: {
        const bool written = world_.log().contains(step.name);
        if (step.action == A::ExpectLog && !written)
            return fail(step, fmt::format("expected the log line \"{}\", found it not written", step.name));
        if (step.action == A::ExpectNoLog && written)
            return fail(step, fmt::format("expected no log line \"{}\", found it written", step.name));
        return true;
    }
    case A::ExpectText: {
        GameObject* o = target(step);
        if (!o) return false;
        auto shown = driver_.shownText(*o, error);
        if (!shown) return fail(step, error);
        if (*shown != step.name)
            return fail(step, fmt::format("expected {} to show \"{}\", found \"{}\"", step.target.describe(), step.name, *shown));
        return true;
    }
    }
    return true;
}

} // namespace rr
