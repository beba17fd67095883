// A malformed scenario is refused with every problem at once, each naming its place.
#include <gtest/gtest.h>

#include "app/scenario/Scenario.h"

namespace rr {
namespace {

// One row of the table below: a faulty scenario text and the exact wording expected for it.
struct BadCase {
    std::string text;
    std::string message;  // the first error
};

// Parses a text that must be refused and returns its errors as printed lines. The file name passed
// in is "s.json", which is why the expected messages begin with it. A text that parses by mistake
// fails here but still returns, possibly with an empty list, so callers that take the first error
// check for that.
std::vector<std::string> errorsOf(const std::string& text) {
    std::vector<SceneError> errors;
    EXPECT_FALSE(parseScenario("s.json", text, errors)) << text;
    std::vector<std::string> out;
    for (const SceneError& e : errors) out.push_back(e.toString());
    return out;
}

// Wraps step objects in a scenario, so a row holds just the step it is about: {"hold": 3} becomes
// {"steps": [{"hold": 3}]}. The first object is then /steps/0 in the messages, and a second one
// after a comma is /steps/1.
std::string steps(const std::string& body) { return "{\"steps\": [" + body + "]}"; }

// Pins the full wording of the messages: the file, the path to the faulty value, what was expected
// and what was found. Paths count from 0, so /steps/0/call/args/1 is the second argument of the
// first step's call. Adding an action or a class-wide value to the parser changes the rows that
// list them.
TEST(ScenarioParse, MalformedFilesNameThePlace) {
    // The large integers are picked to look harmless if cut to 32 bits: 4294967296 would become 0,
    // 4294967297 would become 1 and 18446744073709551615 would become -1. The parser has to
    // compare the range before it narrows the number.
    const BadCase cases[] = {
        {"{\"steps\": [", "s.json: malformed JSON at line 1, column 12: syntax error while parsing value - unexpected end "
                          "of input; expected '[', '{', or a literal"},
        {"[]", "s.json: expected a scenario object, found an empty array"},
        {"{}", "s.json: a scenario needs \"steps\""},
        {"{\"steps\": 3}", "s.json:/steps: expected a list of steps, found 3"},
        {"{\"steps\": [], \"extra\": 1}", "s.json:/extra: unknown field \"extra\""},
        {steps("{\"at\": 1}"), "s.json:/steps/0: missing an action (call, hold, release, press, click, setPref, online, "
                               "setField, print, waitUntil, expectPref, expectActive, expectField, expectLog, "
                               "expectNoLog, expectText, expectPosition, expectRotation, expectVelocity, expectEnabled, "
                               "expectTimeScale, expectPlaying, expectClassWide, expectDestroyed, expectCompare)"},
        {steps("{\"at\": -1, \"press\": \"F\"}"), "s.json:/steps/0/at: expected a number of 0 or more, found -1"},
        {steps("{\"at\": 1, \"frame\": 2, \"press\": \"F\"}"),
         "s.json:/steps/0: give one of \"at\", \"frame\" and \"after\", not several"},
        {steps("{\"press\": \"F\", \"hold\": \"W\"}"), "s.json:/steps/0: one action per step: found \"hold\" and \"press\""},
        {steps("{\"hold\": 3}"), "s.json:/steps/0/hold: expected a key name or a list of them, found 3"},
        {steps("{\"press\": \"F\", \"when\": 1}"), "s.json:/steps/0/when: unknown field \"when\""},
        {steps("{\"press\": \"F\", \"timeout\": 1}"), "s.json:/steps/0/timeout: unknown field \"timeout\""},
        {steps("{\"setPref\": {\"key\": \"Coins\", \"value\": 1.5}}"),
         "s.json:/steps/0/setPref/value: expected an integer, found 1.5"},
        {steps("{\"setPref\": {\"key\": \"Coins\", \"value\": 4294967296}}"),
         "s.json:/steps/0/setPref/value: expected a 32-bit integer, found 4294967296"},
        {steps("{\"setPref\": {\"key\": \"Coins\", \"value\": 18446744073709551615}}"),
         "s.json:/steps/0/setPref/value: expected a 32-bit integer, found 18446744073709551615"},
        {steps("{\"click\": {\"id\": 4294967297}}"),
         "s.json:/steps/0/click/id: expected a 32-bit integer, found 4294967297"},
        {steps("{\"call\": {\"object\": \"A\", \"method\": \"go\"}}"), "s.json:/steps/0/call: a call needs \"component\""},
        {steps("{\"call\": {\"object\": {\"id\": \"x\"}, \"component\": \"C\", \"method\": \"go\"}}"),
         "s.json:/steps/0/call/object/id: expected an integer, found a string"},
        {steps("{\"call\": {\"object\": \"A\", \"component\": \"C\", \"method\": \"go\", \"args\": [1, 18446744073709551615]}}"),
         "s.json:/steps/0/call/args/1: expected a 32-bit whole number, found 18446744073709551615"},
        {steps("{\"call\": {\"object\": \"A\", \"component\": \"C\", \"method\": \"go\", \"arg\": [1]}}"),
         "s.json:/steps/0/call/arg: expected an argument (a number, true or false, a text, [x, y, z] or {\"ref\": name}), "
         "found an "
         "array of 1"},
        {steps("{\"expectActive\": {\"object\": \"A\", \"active\": 1}}"),
         "s.json:/steps/0/expectActive/active: expected true or false, found 1"},
        {steps("{\"expectLog\": 5}"), "s.json:/steps/0/expectLog: expected the exact log line, or {\"line\": ...}, found 5"},
        {steps("{\"expectField\": {\"object\": \"A\", \"component\": \"C\", \"field\": \"f\", \"value\": 1, \"atLeast\": 2}}"),
         "s.json:/steps/0/expectField: give \"value\" or bounds (\"atLeast\", \"atMost\"), not both"},
        {steps("{\"expectField\": {\"object\": \"A\", \"component\": \"C\", \"field\": \"f\", \"atMost\": \"x\"}}"),
         "s.json:/steps/0/expectField/atMost: expected a number, found a string"},
        {steps("{\"waitUntil\": {\"expectPref\": {\"key\": \"A\", \"value\": 1}}}"), "s.json:/steps/0: a step needs \"timeout\""},
        {steps("{\"waitUntil\": {\"press\": \"F\"}, \"timeout\": 3}"),
         "s.json:/steps/0/waitUntil: expected one check, such as {\"expectActive\": {...}}, found an object"},
        {steps("{\"waitUntil\": {\"expectActive\": {\"object\": 3, \"active\": true}}, \"timeout\": 0}"),
         "s.json:/steps/0/timeout: expected seconds (a number above 0), found 0"},
        {steps("{\"expectPosition\": {\"object\": \"A\", \"value\": [1, 2]}}"),
         "s.json:/steps/0/expectPosition/value: expected [x, y, z], found an array of 2"},
        {steps("{\"expectVelocity\": {\"object\": \"A\", \"atLeast\": [null, \"x\", 1]}}"),
         "s.json:/steps/0/expectVelocity/atLeast/1: expected a number, found a string"},
        {steps("{\"expectClassWide\": {\"name\": \"Nobody.count\", \"value\": 1}}"),
         "s.json:/steps/0/expectClassWide/name: no class-wide value \"Nobody.count\" (there are BikeCamera.HudFlag, "
         "BikeController.speed, BikeController.engineRpm, Checkpoints.checkpointCount, Checkpoints1.checkpointCount, "
         "FinalDestination.reached, GameControllerScript.presentLevelTimer, RiderAnimation.crashCount, "
         "checkPointReset.lastCheckPoint)"},
        {steps("{\"expectCompare\": {\"left\": {\"pref\": \"A\"}, \"op\": \"=<\", \"right\": 3}}"),
         "s.json:/steps/0/expectCompare/op: expected one of <, <=, ==, !=, >=, >, found \"=<\""},
        {steps("{\"expectNoLog\": {\"line\": \"x\", \"since\": \"later\"}}, {\"label\": \"later\", \"press\": \"F\"}"),
         "s.json:/steps/0/expectNoLog/since: no earlier step is labelled \"later\""},
        {steps("{\"label\": \"a\", \"press\": \"F\"}, {\"label\": \"a\", \"press\": \"F\"}"),
         "s.json:/steps/1/label: the label \"a\" is given twice"},
        {steps("{\"print\": {\"pref\": \"A\", \"x\": 1}}"), "s.json:/steps/0/print/x: unknown field \"x\""},
        // Numbers beyond a double's range and values nested past any use are refused before
        // anything reads them.
        {"5e555", "s.json: malformed JSON: number overflow parsing '5e555'"},
        {"{\"steps\":[],\"note\":1e400}", "s.json: malformed JSON: number overflow parsing '1e400'"},
        {steps("{\"call\": {\"object\": \"A\", \"component\": \"C\", \"method\": \"go\", \"arg\": " + std::string(100, '[') +
               std::string(100, ']') + "}}"),
         "s.json: values nest deeper than 64 levels"},
    };
    for (const BadCase& c : cases) {
        auto errors = errorsOf(c.text);
        // An assertion that leaves the test, because front() on an empty vector is undefined. The
        // mismatch check after it lets the remaining rows run.
        ASSERT_FALSE(errors.empty()) << c.text;
        // Compares the first error alone, so a row may cause further ones, and the order in which
        // the parser reports matters.
        EXPECT_EQ(errors.front(), c.message) << c.text;
    }
}

// Mixes a sound step with faulty ones to show that parsing goes on after an error, both in later
// steps and within the same step: the third step alone yields three messages. The sound step, at
// index 1, adds none but still counts in the paths.
TEST(ScenarioParse, EveryErrorOfAFileIsReportedAtOnce) {
    auto errors = errorsOf(R"({"steps": [
        {"hold": 3},
        {"press": "F"},
        {"at": "soon", "setPref": {"key": 1, "value": true}},
        {"expectEnabled": {"object": "A", "component": "C"}}
    ], "extra": 1})");
    // The whole list is compared, so a missing, additional or reordered message fails. The unknown
    // top-level field comes first although the text has it after the steps, then the steps follow
    // in order. The last message is for a field left out, so its path ends at the check itself.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "s.json:/extra: unknown field \"extra\"",
                          "s.json:/steps/0/hold: expected a key name or a list of them, found 3",
                          "s.json:/steps/2/at: expected a number, found a string",
                          "s.json:/steps/2/setPref/key: expected a string, found 1",
                          "s.json:/steps/2/setPref/value: expected an integer, found true",
                          "s.json:/steps/3/expectEnabled: an enabled check needs \"enabled\"",
                      }));
}

// Tests the depth limit from both sides: real nesting beyond it is refused, and brackets that are
// mere text pass.
TEST(ScenarioParse, DeepNestingIsRefusedWithoutRecursion) {
    // A million levels in an expected value: refused by the pre-scan, the stack never grows.
    const std::string deep = std::string(1000000, '[') + std::string(1000000, ']');
    // The brackets are balanced and the value sits in an otherwise complete check, so depth is the
    // one thing to complain about.
    auto errors = errorsOf(steps("{\"expectField\": {\"object\": \"A\", \"component\": \"C\", \"field\": \"f\", \"value\": " +
                                 deep + "}}"));
    // Exactly one message, without a path: the refusal comes before steps are read, and it is not
    // repeated per level.
    EXPECT_EQ(errors, (std::vector<std::string>{"s.json: values nest deeper than 64 levels"}));
    // Brackets inside texts do not count.
    std::vector<SceneError> none;
    // A hundred brackets is more than the 64 levels allowed, so a scan that ignored the quotes
    // would refuse this text.
    EXPECT_TRUE(parseScenario("s.json", steps("{\"expectLog\": \"" + std::string(100, '[') + "\"}"), none));
}

// Reads thirteen valid steps from one text and checks selected fields of the result by index. The
// checks depend on the position of the steps, so a new step belongs at the end, or the indices
// after it have to move.
TEST(ScenarioParse, EveryActionReadsBack) {
    std::vector<SceneError> errors;
    auto sc = parseScenario("s.json", R"({"steps": [
        {"at": 0.5, "call": {"object": {"tag": "GameController"}, "component": "G", "method": "m", "arg": 3}},
        {"frame": 10, "hold": ["W", "Space"], "label": "go"},
        {"after": 1.5, "release": "W"},
        {"expectField": {"object": {"id": 4}, "component": "B", "field": "speed", "value": 1.5}},
        {"online": false, "note": "comment"},
        {"waitUntil": {"expectPosition": {"object": "Bike", "atLeast": [null, null, 120]}}, "timeout": 30},
        {"expectLog": {"line": "Level Clear", "count": 1, "since": "go"}},
        {"call": {"object": "A", "component": "C", "method": "pick", "args": [1, 2, "x"]}},
        {"expectCompare": {"left": {"pref": "Cash"}, "op": ">=", "right": {"classWide": "RiderAnimation.crashCount"}}},
        {"print": {"object": "Bike", "component": "BikeController", "field": "speedKmh"}},
        {"expectRotation": {"object": "Bike", "value": [0, 90, 0]}},
        {"expectPref": {"key": "Cash", "atLeast": 1000}},
        {"expectTimeScale": 0}
    ]})", errors);
    // Stops the test on failure, since the lines below dereference the result, and shows the first
    // error as the reason.
    ASSERT_TRUE(sc) << (errors.empty() ? "" : errors.front().toString());
    // Also stops the test, because the steps are indexed without a bounds check from here on.
    ASSERT_EQ(sc->steps.size(), 13u);
    const ScenarioStep& call = sc->steps[0];
    EXPECT_EQ(call.action, ScenarioStep::Action::Call);
    EXPECT_EQ(*call.at, 0.5);
    EXPECT_EQ(call.target.kind, ObjectSelector::Kind::Tag);
    // A single "arg" ends up as a list of one, so whoever runs the call has one form to deal with,
    // the same as for "args".
    EXPECT_EQ(call.args, (std::vector<nlohmann::json>{3}));
    // The list keeps the order in which the keys were written.
    EXPECT_EQ(sc->steps[1].keys, (std::vector<std::string>{"W", "Space"}));
    EXPECT_EQ(*sc->steps[1].frame, 10);
    EXPECT_EQ(*sc->steps[2].after, 1.5);
    // Descriptions count steps from 1, while the vector and the error paths count from 0: index 2
    // is "step 3", and its "after" is measured from the step before it.
    EXPECT_EQ(sc->steps[2].describeWhen(), "step 3 (1.5 s after step 2)");
    EXPECT_EQ(sc->steps[3].check.target.id, 4);
    // A step without "at", "frame" or "after" is described by its number alone.
    EXPECT_EQ(sc->steps[3].describeWhen(), "step 4");
    // The value given to "online" is held in `flag`. The same step has a "note", which the parser
    // accepts as a free remark.
    EXPECT_FALSE(sc->steps[4].flag);
    const ScenarioStep& wait = sc->steps[5];
    EXPECT_EQ(wait.action, ScenarioStep::Action::WaitUntil);
    EXPECT_EQ(wait.timeout, 30);
    // The check inside "waitUntil" fills the same `check` member as a step that is a check by
    // itself, while the time limit stays on the step.
    EXPECT_EQ(wait.check.kind, Check::Kind::Position);
    // A null in a vector bound leaves that axis unchecked: [null, null, 120] asks for z of at
    // least 120 and says nothing about x and y.
    EXPECT_FALSE(wait.check.vectorAtLeast[0]);
    EXPECT_EQ(*wait.check.vectorAtLeast[2], 120);
    // The label "go" is resolved while parsing to the index of the step that has it, counted from
    // 0. This works because that step comes earlier.
    EXPECT_EQ(*sc->steps[6].check.since, 1u);
    // Arguments keep their JSON types, so numbers and a text can stand side by side in one call.
    EXPECT_EQ(sc->steps[7].args, (std::vector<nlohmann::json>{1, 2, "x"}));
    EXPECT_EQ(sc->steps[8].check.right.kind, ValueSource::Kind::ClassWide);
    EXPECT_EQ(sc->steps[9].source.describe(), "BikeController.speedKmh of \"Bike\"");
    // The step gives no tolerance, so 0.5 is what the parser fills in for a rotation check.
    EXPECT_EQ(sc->steps[10].check.tolerance, 0.5);
    EXPECT_EQ(*sc->steps[11].check.bounds->atLeast, 1000);
    // A bare number is short for an exact value and lands in the same bounds as "atLeast". Zero is
    // a real expectation here, so it must not be taken for a missing one.
    EXPECT_EQ(*sc->steps[12].check.bounds->value, 0);
}

} // namespace
} // namespace rr
