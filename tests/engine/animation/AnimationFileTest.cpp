// State machines and clips as scene files spell them, and as template copies carry them.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/LegacyAnimation.h"
#include "engine/animation/register.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "tests/support/TestWorld.h"

namespace rr {
namespace {

using nlohmann::json;

// Resolves nothing: each template is reported missing and the object pointer is left untouched.
// The loader needs a source, but the scenes here use no templates.
struct NoTemplates : TemplateSource {
    TemplateStatus resolve(const std::string&, GameObject*&, std::vector<SceneError>&) override {
        return TemplateStatus::Missing;
    }
};

struct FileFixture : ::testing::Test {
    // Declared before the world, and so destroyed after it, because the world is given a pointer
    // to it as component copier.
    Registry registry;
    test::TestWorld w;
    NoTemplates templates;
    // Has to come after `registry` and `templates`, since members are initialised in the order of
    // their declaration.
    SceneLoader loader{registry, templates};

    FileFixture() {
        // The types must be registered before a load, or the loader would not know "Animator" and
        // "LegacyAnimation". The copier is what `instantiate` relies on in the copy test.
        registerAnimationTypes(registry);
        w->setComponentCopier(&registry);
    }
    // A scene with one object carrying `component`.
    static json sceneWith(const json& component) {
        // `json::array` is spelled out because a bare brace list can be taken for an object when
        // its elements look like name and value pairs. The layout fixes the start of the error
        // paths below, `/objects/0/components/0`, and the child "arm" is what the clip's curve
        // path names.
        return {{"objects", json::array({{{"id", 1},
                                          {"name", "rider"},
                                          {"components", json::array({component})},
                                          {"children", json::array({{{"id", 2}, {"name", "arm"}}})}}})}};
    }
    LoadResult load(const json& component) { return loader.load(*w, "scenes/t.json", sceneWith(component), FileKind::Scene); }
};

// "animationNumber" already defaults to 2, so the second condition holds from the start and the
// bool alone decides when Ride is left. The way back has no condition, only exit time 1, which is
// one full length of Stunt2 or 0.5 s.
const json kMachine = json::parse(R"({
  "type": "Animator",
  "speed": 1,
  "controller": {
    "parameters": [{"name": "actionRequired", "type": "bool"}, {"name": "animationNumber", "type": "int", "default": 2}],
    "states": [{"name": "Ride"}, {"name": "Stunt2", "length": 0.5, "loop": false}],
    "transitions": [
      {"from": "Ride", "to": "Stunt2",
       "conditions": [{"parameter": "actionRequired"}, {"parameter": "animationNumber", "mode": "equals", "threshold": 2}]},
      {"from": "Stunt2", "to": "Ride", "hasExitTime": true, "exitTime": 1}
    ],
    "defaultState": "Ride"
  }
})");

TEST_F(FileFixture, AMachineFromAFileRunsAndACopyRunsOnItsOwn) {
    LoadResult r = load(kMachine);
    ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0].toString());
    Animator& a = *r.roots[0]->getComponent<Animator>();
    EXPECT_EQ(a.getInteger("animationNumber"), 2);
    // Copied before the original is touched. The controllers compare equal, but only `a` gets the
    // bool, so `b` staying in Ride shows that parameter values and current state are not shared.
    GameObject* copy = w->instantiate(*r.roots[0]);
    Animator& b = *copy->getComponent<Animator>();
    EXPECT_EQ(b.controller(), a.controller());

    a.setBool("actionRequired", true);
    w.frames(2);
    EXPECT_TRUE(a.isInState("Stunt2"));
    EXPECT_TRUE(b.isInState("Ride"));
    // Cleared before the stunt ends; otherwise both conditions would still hold on the return to
    // Ride and send the machine into Stunt2 again.
    a.setBool("actionRequired", false);
    w.frames(31);  // half a second: exit time 1 reached
    EXPECT_TRUE(a.isInState("Ride"));
    // The whole state is compared: a speed the file left out is written as 1, while the unset root
    // motion does not appear at all.
    EXPECT_EQ(registry.readField(a, "controller")->at("states")[1],
              json({{"name", "Stunt2"}, {"length", 0.5}, {"speed", 1}, {"loop", false}}));
}

TEST_F(FileFixture, AStatesRootMotionAndTheSwitchComeFromTheFile) {
    LoadResult r = load(json::parse(R"({"type": "Animator", "applyRootMotion": false,
        "controller": {"states": [{"name": "Slide", "rootMotion": [0, 0, 1.5]}]}})"));
    ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0].toString());
    Animator& a = *r.roots[0]->getComponent<Animator>();
    EXPECT_FALSE(a.applyRootMotion);
    // 1.5 has an exact float value, so comparing without a tolerance holds both here and after the
    // value is written back as JSON.
    EXPECT_EQ(a.controller().states[0].rootMotion, Vec3(0, 0, 1.5f));
    EXPECT_EQ(registry.readField(a, "controller")->at("states")[0].at("rootMotion"), json({0, 0, 1.5}));
}

TEST_F(FileFixture, AClipFromAFilePosesTheChild) {
    LoadResult r = load(json::parse(R"({"type": "LegacyAnimation", "clip": "lean", "clips": [
        {"name": "lean", "curves": [{"path": "arm", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [0, 0, 60]}]}]}
    ]})"));
    ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0].toString());
    auto& anim = *r.roots[0]->getComponent<LegacyAnimation>();
    EXPECT_TRUE(anim.isPlaying("lean"));
    // 60 frames are 1 s, half way between the keys at 0 and 2 s, so 30 of the 60 degrees. A single
    // frame is worth 0.5 degrees, so the tolerance also catches a clock that is one frame off.
    w.frames(60);
    EXPECT_NEAR(r.roots[0]->transform().find("arm")->localEulerAngles().z, 30, 1e-2f);
}

// A faulty value and the error it gives.
struct FaultCase {
    // Becomes part of the test's name, so it must be unique and made only of characters GoogleTest
    // accepts there, without spaces or dashes.
    const char* name;
    const char* component;
    // The full text of the error, with file, path and message.
    const char* error;
};

// `FileFixture` already derives from `::testing::Test`, so only the parameter interface is added;
// `TestWithParam` would bring in a second `Test` base.
class AnimationFileFaults : public FileFixture, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(AnimationFileFaults, NameThePlaceAndWhatWasExpected) {
    LoadResult r = load(json::parse(GetParam().component));
    EXPECT_FALSE(r.ok);
    std::vector<std::string> errors;
    for (const SceneError& e : r.errors) errors.push_back(e.toString());
    // The complete list is compared, so a fault that sets off a second error fails the test as
    // well.
    EXPECT_EQ(errors, std::vector<std::string>{GetParam().error});
}

// A missing member is reported at the object that lacks it, as with `transitions/0`, and a wrong
// value at the member itself, as with `conditions/0/mode`. For keys out of order the path names
// the later one: 0.5 after 1 is reported at `keys/1`.
INSTANTIATE_TEST_SUITE_P(
    Animation, AnimationFileFaults,
    ::testing::Values(
        FaultCase{"transitionWithoutTarget", R"({"type": "Animator", "controller": {"transitions": [{"from": "A"}]}})",
                  "scenes/t.json:/objects/0/components/0/controller/transitions/0: a transition needs \"to\""},
        FaultCase{"unknownMode",
                  R"({"type": "Animator", "controller": {"transitions": [{"to": "A", "conditions": [{"parameter": "p", "mode": "bigger"}]}]}})",
                  "scenes/t.json:/objects/0/components/0/controller/transitions/0/conditions/0/mode: expected a condition "
                  "mode (if, ifNot, greater, less, equals or notEqual), found a string"},
        FaultCase{"unknownType", R"({"type": "Animator", "controller": {"parameters": [{"name": "p", "type": "text"}]}})",
                  "scenes/t.json:/objects/0/components/0/controller/parameters/0/type: expected a parameter type (bool, "
                  "int, float or trigger), found a string"},
        FaultCase{"negativeLength", R"({"type": "Animator", "controller": {"states": [{"name": "A", "length": -1}]}})",
                  "scenes/t.json:/objects/0/components/0/controller/states/0/length: expected a number of 0 or more, found -1"},
        FaultCase{"misspelledMember", R"({"type": "Animator", "controller": {"states": [{"name": "A", "lenght": 1}]}})",
                  "scenes/t.json:/objects/0/components/0/controller/states/0/lenght: unknown field \"lenght\""},
        FaultCase{"keysOutOfOrder",
                  R"({"type": "LegacyAnimation", "clips": [{"name": "c", "curves": [{"keys": [{"time": 1, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 0, 0]}]}]}]})",
                  "scenes/t.json:/objects/0/components/0/clips/0/curves/0/keys/1: keys must be in time order"},
        FaultCase{"keyWithoutValue", R"({"type": "LegacyAnimation", "clips": [{"name": "c", "curves": [{"keys": [{"time": 1}]}]}]})",
                  "scenes/t.json:/objects/0/components/0/clips/0/curves/0/keys/0: a key needs \"value\""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rr
