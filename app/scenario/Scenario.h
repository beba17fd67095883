#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace rr {

// How a scenario step names an object of the running scene.
struct ObjectSelector {
    enum class Kind { Name, Tag, Id };
    Kind kind = Kind::Name;
    std::string text;
    int id = 0;
    std::string describe() const;
};

// One step of a scenario: when it runs, and the single thing it does or checks.
struct ScenarioStep {
    enum class Action {
        Call, Hold, Release, Press, Click, SetPref, SetOnline,
        ExpectPref, ExpectActive, ExpectField, ExpectLog, ExpectNoLog, ExpectText,
    };
    size_t index = 0;             // position in the file
    std::optional<double> at;     // seconds of frames since the run began
    std::optional<long> frame;    // or after this many frames
    Action action = Action::Call;
    ObjectSelector target;
    std::string component;        // Call, ExpectField
    std::string name;             // method or field; preference key; log line; text
    std::vector<std::string> keys;  // Hold, Release, Press
    nlohmann::json value;         // argument, expected value
    std::optional<double> atLeast, atMost;  // ExpectField: bounds instead of a value
    bool flag = false;            // SetOnline, ExpectActive
    std::string describeWhen() const;
};

struct Scenario {
    std::string file;
    std::vector<ScenarioStep> steps;
};

// Reads a scenario file. On a problem, returns nothing and sets `error` to a message that
// names the file and the place in it.
std::optional<Scenario> loadScenario(const std::string& path, std::string& error);
std::optional<Scenario> parseScenario(const std::string& file, const std::string& text, std::string& error);

} // namespace rr
