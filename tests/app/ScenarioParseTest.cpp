// A malformed scenario is refused with a message that says where.
#include <gtest/gtest.h>

#include "app/scenario/Scenario.h"

namespace rr {
namespace {

struct BadCase {
    const char* text;
    const char* message;
};

TEST(ScenarioParse, MalformedFilesNameThePlace) {
    const BadCase cases[] = {
        {"{\"steps\": [", "s.json: malformed JSON: [json.exception.parse_error.101] parse error at line 1, column 12: "
                          "syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
        {"[]", "s.json:/: expected an object with \"steps\""},
        {"{}", "s.json:/: missing \"steps\""},
        {"{\"steps\": 3}", "s.json:/steps: expected a list of steps, found a number"},
        {"{\"steps\": [], \"extra\": 1}", "s.json:/extra: unknown key"},
        {"{\"steps\": [{\"at\": 1}]}", "s.json:/steps/0: missing an action (call, hold, release, press, click, setPref, "
                                       "online, expectPref, expectActive, expectField, expectLog, expectNoLog, expectText)"},
        {"{\"steps\": [{\"at\": -1, \"press\": \"F\"}]}", "s.json:/steps/0/at: expected seconds (a number >= 0)"},
        {"{\"steps\": [{\"at\": 1, \"frame\": 2, \"press\": \"F\"}]}", "s.json:/steps/0: give \"at\" or \"frame\", not both"},
        {"{\"steps\": [{\"press\": \"F\", \"hold\": \"W\"}]}", "s.json:/steps/0: one action per step: found \"hold\" and \"press\""},
        {"{\"steps\": [{\"hold\": 3}]}", "s.json:/steps/0/hold: expected a key name or a list of them, found a number"},
        {"{\"steps\": [{\"press\": \"F\", \"when\": 1}]}", "s.json:/steps/0/when: unknown key"},
        {"{\"steps\": [{\"setPref\": {\"key\": \"Coins\", \"value\": 1.5}}]}",
         "s.json:/steps/0/setPref/value: expected a 32-bit whole number, found a number"},
        {"{\"steps\": [{\"setPref\": {\"key\": \"Coins\", \"value\": 4294967296}}]}",
         "s.json:/steps/0/setPref/value: expected a 32-bit whole number, found a number"},
        {"{\"steps\": [{\"call\": {\"object\": \"A\", \"method\": \"go\"}}]}", "s.json:/steps/0/call: missing \"component\""},
        {"{\"steps\": [{\"call\": {\"object\": {\"id\": \"x\"}, \"component\": \"C\", \"method\": \"go\"}}]}",
         "s.json:/steps/0/call/object/id: expected a whole number, found a string"},
        {"{\"steps\": [{\"expectActive\": {\"object\": \"A\", \"active\": 1}}]}",
         "s.json:/steps/0/expectActive/active: expected true or false, found a number"},
        {"{\"steps\": [{\"expectLog\": 5}]}", "s.json:/steps/0/expectLog: expected the exact log line, found a number"},
        {"{\"steps\": [{\"expectField\": {\"object\": \"A\", \"component\": \"C\", \"field\": \"f\", \"value\": 1, \"atLeast\": 2}}]}",
         "s.json:/steps/0/expectField: give \"value\" or bounds (\"atLeast\", \"atMost\"), not both"},
        {"{\"steps\": [{\"expectField\": {\"object\": \"A\", \"component\": \"C\", \"field\": \"f\", \"atMost\": \"x\"}}]}",
         "s.json:/steps/0/expectField/atMost: expected a number, found a string"},
    };
    for (const BadCase& c : cases) {
        std::string error;
        EXPECT_FALSE(parseScenario("s.json", c.text, error)) << c.text;
        EXPECT_EQ(error, c.message) << c.text;
    }
}

TEST(ScenarioParse, EveryActionReadsBack) {
    std::string error;
    auto sc = parseScenario("s.json", R"({"steps": [
        {"at": 0.5, "call": {"object": {"tag": "GameController"}, "component": "G", "method": "m", "arg": 3}},
        {"frame": 10, "hold": ["W", "Space"]},
        {"release": "W"},
        {"expectField": {"object": {"id": 4}, "component": "B", "field": "speed", "value": 1.5}},
        {"online": false, "note": "comment"}
    ]})", error);
    ASSERT_TRUE(sc) << error;
    ASSERT_EQ(sc->steps.size(), 5u);
    const ScenarioStep& call = sc->steps[0];
    EXPECT_EQ(call.action, ScenarioStep::Action::Call);
    EXPECT_EQ(*call.at, 0.5);
    EXPECT_EQ(call.target.kind, ObjectSelector::Kind::Tag);
    EXPECT_EQ(call.value, 3);
    EXPECT_EQ(sc->steps[1].keys, (std::vector<std::string>{"W", "Space"}));
    EXPECT_EQ(*sc->steps[1].frame, 10);
    EXPECT_FALSE(sc->steps[2].at || sc->steps[2].frame);
    EXPECT_EQ(sc->steps[3].target.id, 4);
    EXPECT_EQ(sc->steps[3].describeWhen(), "step 4");
    EXPECT_FALSE(sc->steps[4].flag);
}

} // namespace
} // namespace rr
