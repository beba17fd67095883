// Every kind of fault a scene or template file can have: reported with its place and what
// was expected, all at once, and nothing built.
#include <gtest/gtest.h>

#include "engine/scene/SceneLoader.h"
#include "tests/engine/scene/SceneTestTypes.h"
#include "tests/support/TestWorld.h"

namespace rr {
namespace {

// "bikes/bike.json" is a template; every other path names nothing.
struct OneTemplate : TemplateSource {
    // Missing leads to the "not found" message in the MissingTemplate case. The two cases with
    // paths outside the folder expect another message, so the form of a path is judged apart from
    // this answer.
    TemplateStatus resolve(const std::string& path, GameObject*& root, std::vector<SceneError>&) override {
        if (path != "bikes/bike.json") return TemplateStatus::Missing;
        root = nullptr;
        return TemplateStatus::Ok;
    }
};

struct Case {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    FileKind kind;
    const char* json;
    // The complete list in the order reported; an additional, missing or reordered message fails
    // the case.
    std::vector<std::string> errors;
};

// Runs text through both stages, parsing and then loading, and flattens whatever errors result
// into strings. Text that does not parse returns the parser's errors and never reaches the loader.
// The world belongs to the caller, who can then check what was built in it.
std::vector<std::string> loadText(test::TestWorld& w, const Registry& registry, FileKind kind, std::string_view text) {
    OneTemplate templates;
    std::vector<SceneError> errors;
    auto doc = parseSceneJson("inline.json", text, errors);
    if (doc) {
        LoadResult r = SceneLoader(registry, templates).load(*w, "inline.json", *doc, kind);
        // Checked for each text that parses: a load is ok exactly when it reports no errors.
        EXPECT_EQ(r.ok, r.errors.empty());
        errors = r.errors;
    }
    std::vector<std::string> out;
    for (const SceneError& e : errors) out.push_back(e.toString());
    return out;
}

const Case kCases[] = {
    {"MalformedJson", FileKind::Scene, "{\"objects\": [\n  {\"id\": 1,, }\n]}",
     {"inline.json: malformed JSON at line 2, column 12: syntax error while parsing object key - unexpected ','; "
      "expected string literal"}},
    {"NotAScene", FileKind::Scene, "[1, 2]", {R"(inline.json: expected a scene {"name", "objects"}, found an array of 2)"}},
    {"NoObjects", FileKind::Scene, R"({"name": "x"})", {R"(inline.json: missing "objects")"}},
    {"UnknownComponentType", FileKind::Scene, R"({"objects": [{"id": 1, "components": [{"type": "Rocket"}]}]})",
     {R"(inline.json:/objects/0/components/0/type: unknown component type "Rocket")"}},
    {"UnknownField", FileKind::Scene, R"({"objects": [{"id": 1, "components": [{"type": "Mover", "sped": 3}]}]})",
     {R"(inline.json:/objects/0/components/0/sped: Mover has no field "sped")"}},
    {"UnknownObjectKey", FileKind::Scene, R"({"objects": [{"id": 1, "colour": [1, 0, 0]}]})",
     {R"(inline.json:/objects/0/colour: unknown field "colour")"}},
    {"WrongValueKind", FileKind::Scene, R"({"objects": [{"id": 1, "components": [{"type": "Mover", "speed": "fast"}]}]})",
     {"inline.json:/objects/0/components/0/speed: expected a number, found a string"}},
    {"IntegerWithFraction", FileKind::Scene,
     R"({"objects": [{"id": 1, "components": [{"type": "AllKinds", "count": 2.5}]}]})",
     {"inline.json:/objects/0/components/0/count: expected an integer, found 2.5"}},
    {"IntegerOutOfRange", FileKind::Scene,
     R"({"objects": [{"id": 1, "components": [{"type": "AllKinds", "count": 3000000000}]}]})",
     {"inline.json:/objects/0/components/0/count: expected a 32-bit integer, found 3000000000"}},
    {"VectorElement", FileKind::Scene, R"({"objects": [{"id": 1, "position": [0, "up", 2]}]})",
     {"inline.json:/objects/0/position/1: expected a number, found a string"}},
    {"VectorLength", FileKind::Scene, R"({"objects": [{"id": 1, "scale": [1, 1]}]})",
     {"inline.json:/objects/0/scale: expected an array of 3 numbers, found an array of 2"}},
    {"ColourRange", FileKind::Scene, R"({"objects": [{"id": 1, "components": [{"type": "AllKinds", "tint": [1, 2, 0]}]}]})",
     {"inline.json:/objects/0/components/0/tint/1: expected a number from 0 to 1, found 2"}},
    // A key given twice: which value was meant is unknown, so the file is refused, every repeat
    // (at any depth) named by its pointer.
    {"DuplicateTopKey", FileKind::Scene, R"({"name": "a", "objects": [], "name": "b"})",
     {R"(inline.json:/name: duplicate key "name")"}},
    {"DuplicateKeysEverywhere", FileKind::Scene,
     R"({"objects": [{"id": 1, "id": 2, "children": [{"id": 3}, {"id": 4, "components": [
         {"type": "Mover", "speed": 1, "speed": 2, "speed": 3, "target": {"ref": 1, "ref": 1}}]}]}]})",
     {R"(inline.json:/objects/0/id: duplicate key "id")",
      R"(inline.json:/objects/0/children/1/components/0/speed: duplicate key "speed")",
      R"(inline.json:/objects/0/children/1/components/0/target/ref: duplicate key "ref")"}},
    {"DuplicateKeyInValueList", FileKind::Scene,
     R"({"objects": [{"id": 1, "components": [{"type": "AllKinds", "tint": [1, 0, 0], "list~/": {"a": [{}, {"x": 1, "x": 1}]}}]}]})",
     {R"(inline.json:/objects/0/components/0/list~0~1/a/1/x: duplicate key "x")"}},
    {"SameKeyInSeparateObjects", FileKind::Scene,
     R"({"objects": [{"id": 1, "name": "a"}, {"id": 2, "name": "a", "colour": 1}], "name": "s"})",
     {R"(inline.json:/objects/1/colour: unknown field "colour")"}},
    {"MissingId", FileKind::Scene, R"({"objects": [{"name": "a"}]})", {R"(inline.json:/objects/0: an object needs an "id")"}},
    {"DuplicateId", FileKind::Scene, R"({"objects": [{"id": 4}, {"id": 7, "children": [{"id": 4}]}]})",
     {"inline.json:/objects/1/children/0/id: duplicate id 4 (also at /objects/0)"}},
    {"RefToMissingId", FileKind::Scene,
     R"({"objects": [{"id": 1, "components": [{"type": "Mover", "target": {"ref": 12}}]}]})",
     {"inline.json:/objects/0/components/0/target: no object with id 12 in this file"}},
    {"RefNotAnObject", FileKind::Scene, R"({"objects": [{"id": 1, "components": [{"type": "Mover", "target": 1}]}]})",
     {R"(inline.json:/objects/0/components/0/target: expected {"ref": id}, {"template": path} or null, found 1)"}},
    {"ComponentNotCarried", FileKind::Scene,
     R"({"objects": [{"id": 1, "components": [{"type": "Probe", "mover": {"ref": 2, "component": "Mover"}}]},
                     {"id": 2, "components": [{"type": "Receiver"}]}]})",
     {"inline.json:/objects/0/components/0/mover: object 2 has no Mover component"}},
    {"ComponentOfWrongType", FileKind::Scene,
     R"({"objects": [{"id": 1, "components": [{"type": "Probe", "mover": {"ref": 1, "component": "Probe"}}]}]})",
     {"inline.json:/objects/0/components/0/mover: a Probe does not fit this field"}},
    {"MissingTemplate", FileKind::Scene,
     R"({"objects": [{"id": 1, "components": [{"type": "AllKinds", "spawn": {"template": "bikes/none.json"}}]}]})",
     {R"(inline.json:/objects/0/components/0/spawn: template "bikes/none.json" not found)"}},
    {"TemplatePathOutside", FileKind::Scene,
     R"({"objects": [{"id": 1, "components": [{"type": "AllKinds", "spawn": {"template": "../build.json"}}]}]})",
     {R"(inline.json:/objects/0/components/0/spawn: template path "../build.json" must be relative and stay inside the templates folder)"}},
    {"TemplatePathAbsolute", FileKind::Scene,
     R"({"objects": [{"id": 1, "components": [{"type": "AllKinds", "spawn": {"template": "/etc/passwd"}}]}]})",
     {R"(inline.json:/objects/0/components/0/spawn: template path "/etc/passwd" must be relative and stay inside the templates folder)"}},
    {"TemplateWithTwoRoots", FileKind::Template, R"({"objects": [{"id": 1}, {"id": 2}]})",
     {"inline.json:/objects: a template holds exactly one root object, found 2"}},
    {"TemplateWithNoRoot", FileKind::Template, R"({"objects": []})",
     {"inline.json:/objects: a template holds exactly one root object, found 0"}},
    {"EventUnknownOperation", FileKind::Scene,
     R"({"objects": [{"id": 1, "components": [{"type": "Receiver"},
         {"type": "AllKinds", "onHit": [{"target": {"ref": 1}, "type": "Receiver", "method": "pong"}]}]}]})",
     {R"(inline.json:/objects/0/components/1/onHit/0/method: Receiver has no operation "pong")"}},
    {"EventArgumentKind", FileKind::Scene,
     R"({"objects": [{"id": 1, "components": [{"type": "Receiver"},
         {"type": "AllKinds", "onHit": [{"target": {"ref": 1}, "type": "Receiver", "method": "setInt", "arg": "3"}]}]}]})",
     {"inline.json:/objects/0/components/1/onHit/0/arg: expected an integer, found a string"}},
    {"EventArgumentMissing", FileKind::Scene,
     R"({"objects": [{"id": 1, "components": [{"type": "Receiver"},
         {"type": "AllKinds", "onHit": [{"target": {"ref": 1}, "type": "Receiver", "method": "setBool"}]}]}]})",
     {R"(inline.json:/objects/0/components/1/onHit/0: Receiver.setBool takes a bool; "arg" is missing)"}},
    {"EventOperationOfSeveralArguments", FileKind::Scene,
     R"({"objects": [{"id": 1, "components": [{"type": "Receiver"},
         {"type": "AllKinds", "onHit": [{"target": {"ref": 1}, "type": "Receiver", "method": "place", "arg": 1}]}]}]})",
     {"inline.json:/objects/0/components/1/onHit/0: Receiver.place takes an int, a float and a bool; a scene-wired "
      "call passes at most one"}},
    {"EventTargetWithoutType", FileKind::Scene,
     R"({"objects": [{"id": 1, "components": [
         {"type": "AllKinds", "onHit": [{"target": {"ref": 1}, "type": "Receiver", "method": "ping"}]}]}]})",
     {"inline.json:/objects/0/components/0/onHit/0/target: object 1 has no Receiver component"}},
};

// A chain of objects, each the only child of the one before, the deepest `depth` levels below
// the root.
std::string chainOfDepth(int depth) {
    // Writes all the openings on the way down and all the closings afterwards. Depth 1 gives
    // {"objects": [{"id": 1, "children": [{"id": 2}]}]}, which is depth + 1 objects with ids
    // counting from 1.
    std::string text = R"({"objects": [)";
    for (int i = 0; i <= depth; ++i) {
        text += R"({"id": )" + std::to_string(i + 1);
        // The deepest object gets no children key, so its brace is still open when the loop ends.
        if (i < depth) text += R"(, "children": [)";
    }
    // Closes the deepest object; each pass of the next loop then closes one children array and the
    // parent that holds it.
    text += "}";
    for (int i = 0; i < depth; ++i) text += "]}";
    // Closes the objects array and the scene itself.
    return text + "]}";
}

TEST(LoaderLimits, NestingAtTheDepthLimitLoadsAndOneDeeperIsRefused) {
    // Must agree with the loader's own limit, which the expected message below also spells out as
    // 200.
    constexpr int kLimit = 200;  // levels below the root
    Registry registry;
    test::registerTestTypes(registry);
    // Both depths must load, each into a fresh world so that the object count starts from zero.
    for (int depth : {kLimit - 1, kLimit}) {
        SCOPED_TRACE(depth);
        test::TestWorld w;
        EXPECT_TRUE(loadText(w, registry, FileKind::Scene, chainOfDepth(depth)).empty());
        // The root is not counted in the depth, so a depth of 200 means 201 objects.
        EXPECT_EQ(w->objects().size(), static_cast<size_t>(depth + 1));
    }
    test::TestWorld w;
    const auto errors = loadText(w, registry, FileKind::Scene, chainOfDepth(kLimit + 1));
    std::string place = "inline.json:/objects/0";
    // Runs kLimit + 1 times, giving 201 steps below the root: the place of the first object past
    // the limit.
    for (int i = 0; i <= kLimit; ++i) place += "/children/0";
    EXPECT_EQ(errors, std::vector<std::string>{place + ": objects nest deeper than 200 levels"});
    // The 201 objects above the offending one are within the limit, yet none of them is built
    // either.
    EXPECT_TRUE(w->objects().empty());
}

class LoaderErrors : public testing::TestWithParam<Case> {};

TEST_P(LoaderErrors, NamesThePlaceAndBuildsNothing) {
    const Case& c = GetParam();
    Registry registry;
    test::registerTestTypes(registry);
    test::TestWorld w;
    // Compares whole lists, so a follow-on error caused by the first fault would also fail the
    // case.
    EXPECT_EQ(loadText(w, registry, c.kind, c.json), c.errors);
    // Holds for faults found while parsing as well as for those found only once references are
    // resolved.
    EXPECT_TRUE(w->objects().empty());
}

// Uses the case name as the suffix, so a failure reads
// Files/LoaderErrors.NamesThePlaceAndBuildsNothing/MalformedJson instead of ending in an index.
INSTANTIATE_TEST_SUITE_P(Files, LoaderErrors, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(LoaderErrorsTogether, EveryErrorOfAFileIsReportedAndNothingRuns) {
    Registry registry;
    test::registerTestTypes(registry);
    test::TestWorld w;
    // Faults are spread over ids, object keys, component types, fields and references, and over a
    // nested child, to show that one fault does not hide the others.
    const auto errors = loadText(w, registry, FileKind::Scene, R"({"objects": [
        {"id": 1, "name": "a", "components": [{"type": "Mover", "speed": true, "target": {"ref": 9}}]},
        {"id": 1, "name": "b", "layer": "top", "components": [{"type": "Rocket"}],
         "children": [{"id": 3, "components": [{"type": "Probe", "fuel": 1}]}]}
    ]})");
    // The order shows two rounds. Ids, object keys and component types are reported first for the
    // whole file, then component fields and references, which is why the errors of /objects/1
    // precede those inside /objects/0. The child of the faulty object 1 is still checked, and its
    // unknown field comes last.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "inline.json:/objects/1/id: duplicate id 1 (also at /objects/0)",
                          "inline.json:/objects/1/layer: expected an integer, found a string",
                          R"(inline.json:/objects/1/components/0/type: unknown component type "Rocket")",
                          "inline.json:/objects/0/components/0/speed: expected a number, found true",
                          "inline.json:/objects/0/components/0/target: no object with id 9 in this file",
                          R"(inline.json:/objects/1/children/0/components/0/fuel: Probe has no field "fuel")",
                      }));
    EXPECT_TRUE(w->objects().empty());
    // Runs frames so that anything the load had put off until later would show up in the check
    // that follows.
    w.frames(2);
    EXPECT_TRUE(w->objects().empty());
}

} // namespace
} // namespace rr
