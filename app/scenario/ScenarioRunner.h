#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/scenario/Scenario.h"
#include "app/scenario/ScenarioDriver.h"

namespace rr {

class World;

// Plays a scenario against a running world: before every frame it runs the steps whose time
// has come, in file order. A failed check is recorded and the run goes on, so one run reports
// every check that failed; an action that cannot be done, or a wait that times out, ends it.
// `print` steps write to `out`.
class ScenarioRunner {
public:
    ScenarioRunner(Scenario scenario, World& world, ScenarioDriver& driver, std::ostream& out);

    enum class Status { Running, Done, Failed };
    // Call before each frame.
    Status beforeFrame();
    Status status() const { return status_; }
    // Why the run failed, one line each: the step, what was expected and what was found.
    const std::vector<std::string>& failures() const { return failures_; }
    // The run is over before every step ran.
    void endEarly();

    // Whether the check holds now: nothing when it does, else what differed.
    std::optional<std::string> evaluate(const Check& check);

private:
    bool due(const ScenarioStep& step) const;
    // Runs one action or check; false when an action failed and the run must end.
    bool run(const ScenarioStep& step);
    // Waits on a step's condition; true once it holds.
    bool wait(const ScenarioStep& step);
    GameObject* target(const ObjectSelector& selector, std::string& error);
    void fail(const ScenarioStep& step, const std::string& what);
    std::optional<nlohmann::json> read(const ValueSource& source, std::string& error);
    std::optional<std::string> evaluateLog(const Check& check);
    std::optional<std::string> evaluateVector(const Check& check, GameObject& o);
    std::optional<std::string> evaluateCompare(const Check& check);

    Scenario scenario_;
    World& world_;
    ScenarioDriver& driver_;
    std::ostream& out_;
    size_t next_ = 0;
    Status status_ = Status::Running;
    std::vector<std::string> failures_;
    // Per step: how many log lines were written when it ran (for "since").
    std::vector<size_t> logMarks_;
    double lastRanAt_ = 0;                // when the step before the next one ran
    std::optional<double> waitingSince_;  // when the running waitUntil began waiting
};

} // namespace rr
