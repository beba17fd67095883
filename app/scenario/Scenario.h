#pragma once
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/SceneError.h"

namespace rr {

// How a scenario step names an object of the running scene.
struct ObjectSelector {
    enum class Kind { Name, Tag, Id };
    Kind kind = Kind::Name;
    std::string text;
    int id = 0;
    std::string describe() const;
    // "no object <describe()> in the running scene".
    std::string missing() const;
};

// Bounds on a number: an exact value (within a tolerance) or at least / at most.
struct NumberBounds {
    std::optional<double> value, atLeast, atMost;
    double tolerance = 0;
    // Empty when `x` lies within; else what was expected ("= 3", "at least 2").
    std::optional<std::string> miss(double x) const;
};

// Where a compared or printed value is read from.
struct ValueSource {
    enum class Kind { Literal, Pref, Field, ClassWide };
    Kind kind = Kind::Literal;
    nlohmann::json literal;
    ObjectSelector target;   // Field
    std::string component;   // Field
    std::string name;        // preference key, field, or "Type.value" of a class-wide value
    std::string describe() const;
};

// A condition on the running game: what an expect step checks and what waitUntil waits for.
struct Check {
    enum class Kind {
        Pref, Active, Field, Log, NoLog, Text, Position, Rotation, Velocity, Enabled, TimeScale, Playing,
        ClassWide, Destroyed, Compare,
    };
    Kind kind = Kind::Pref;
    ObjectSelector target;
    std::string component;         // Field, Enabled
    std::string name;              // key, field, log line, text, class-wide value
    nlohmann::json value;          // Field, ClassWide: the exact value when `bounds` is unset
    std::optional<NumberBounds> bounds;  // Pref, Field, ClassWide, TimeScale, Log (a count)
    bool flag = false;             // Active, Enabled, Playing
    // Position, Velocity, Rotation: a vector within `tolerance` (a distance, or degrees), or
    // per-axis bounds (unset axes are free).
    std::optional<std::array<double, 3>> vector;
    double tolerance = 0;
    std::array<std::optional<double>, 3> vectorAtLeast, vectorAtMost;
    std::optional<size_t> since;   // Log, NoLog: only lines written after this step ran
    ValueSource left, right;       // Compare
    std::string op;                // Compare: "<", "<=", "==", "!=", ">=", ">"
};

// One step of a scenario: when it runs, and the single thing it does or checks.
struct ScenarioStep {
    enum class Action { Call, Hold, Release, Press, Click, SetPref, SetOnline, SetField, Print, Expect, WaitUntil };
    size_t index = 0;                // position in the file
    std::optional<double> at;        // seconds of frames since the run began
    std::optional<long> frame;       // or after this many frames
    std::optional<double> after;     // or seconds of frames after the step before it ran
    std::string label;               // a name later steps look back to ("since")
    Action action = Action::Call;
    ObjectSelector target;           // Call, Click, SetField
    std::string component;           // Call, SetField
    std::string name;                // method, field, preference key
    std::vector<std::string> keys;   // Hold, Release, Press
    std::vector<nlohmann::json> args;  // Call: the arguments of the one call, in order
    nlohmann::json value;            // SetPref, SetField
    bool flag = false;               // SetOnline
    ValueSource source;              // Print
    Check check;                     // Expect, WaitUntil
    double timeout = 0;              // WaitUntil: seconds of frames before it fails
    std::string describeWhen() const;
};

// A value as checks and prints show it: numbers in plain decimal text ("5", not "5.0"), also
// inside a vector; anything else as JSON.
std::string showValue(const nlohmann::json& value);

struct Scenario {
    std::string file;
    std::vector<ScenarioStep> steps;
};

// Reads a scenario file: only a regular file of bounded size. On problems, returns nothing
// and fills `errors` with every problem of the file, each with its JSON pointer.
std::optional<Scenario> loadScenario(const std::string& path, std::vector<SceneError>& errors);
std::optional<Scenario> parseScenario(const std::string& file, const std::string& text, std::vector<SceneError>& errors);

} // namespace rr
