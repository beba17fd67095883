#pragma once
#include <string>

#include "app/scenario/Scenario.h"
#include "app/scenario/ScenarioDriver.h"

namespace rr {

class World;

// Plays a scenario against a running world: before every frame it runs the steps whose time
// has come, in file order. The first failed check ends the run.
class ScenarioRunner {
public:
    ScenarioRunner(Scenario scenario, World& world, ScenarioDriver& driver);

    enum class Status { Running, Done, Failed };
    // Call before each frame.
    Status beforeFrame();
    Status status() const { return status_; }
    // Why the run failed: the step, what was expected and what was found.
    const std::string& failure() const { return failure_; }
    // The run is over before every step ran.
    void endEarly();

private:
    bool due(const ScenarioStep& step) const;
    // Runs one step; false with failure_ set when it failed.
    bool run(const ScenarioStep& step);
    GameObject* target(const ScenarioStep& step);
    bool fail(const ScenarioStep& step, const std::string& what);

    Scenario scenario_;
    World& world_;
    ScenarioDriver& driver_;
    size_t next_ = 0;
    Status status_ = Status::Running;
    std::string failure_;
};

} // namespace rr
