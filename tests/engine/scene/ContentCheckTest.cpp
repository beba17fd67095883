// Checking a whole content folder without loading it, and the path rule files must keep.
#include <gtest/gtest.h>

#include "engine/scene/ContentCheck.h"
#include "engine/scene/ContentPath.h"
#include "tests/engine/scene/SceneFixture.h"

namespace rr {
namespace {

// The vectors are compared whole, so the order counts as well: a template's own errors come right
// after the first reference that ran into them, and later references give only their own line.
TEST(ContentCheck, ReportsEveryErrorOfTheFolderOnce) {
    Registry registry;
    // The fixture's component types must be known before the check; "Rocket" is not among them and
    // is reported as unknown.
    test::registerTestTypes(registry);
    std::vector<std::string> errors;
    for (const SceneError& e : checkContent(registry, test::fixtureContent("checked"))) errors.push_back(e.toString());
    // The part of the path shared by all the template references: the field `spawn` of an object's
    // first component.
    const std::string spawn = "/components/0/spawn: ";
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "build.json:/scenes/4/index: build index 3 is listed twice",
                          R"(build.json:/scenes/5/file: scene path "../outside.json" must be relative and stay inside the content folder)",
                          R"(scenes/faulty.json:/objects/0/components/0/type: unknown component type "Rocket")",
                          "scenes/missing.json: cannot read the file",
                          "scenes/templates.json:/objects/0" + spawn + R"(template "broken.json" has errors)",
                          "templates/broken.json:/objects/0/components/0/speed: expected a number, found a string",
                          "scenes/templates.json:/objects/1" + spawn + R"(template "cycle_a.json" has errors)",
                          "templates/cycle_a.json:/objects/0" + spawn + R"(template "cycle_b.json" has errors)",
                          "templates/cycle_b.json:/objects/0" + spawn + R"(template "cycle_a.json" refers back to itself)",
                          "scenes/templates.json:/objects/2" + spawn + R"(template "missing.json" not found)",
                          // The second scene naming the same templates: their own errors are not repeated.
                          "scenes/templates.json:/objects/0" + spawn + R"(template "broken.json" has errors)",
                          "scenes/templates.json:/objects/1" + spawn + R"(template "cycle_a.json" has errors)",
                          "scenes/templates.json:/objects/2" + spawn + R"(template "missing.json" not found)",
                      }));
}

// With no build list there are no scenes to go through, so the registry can stay empty.
TEST(ContentCheck, AMissingBuildListIsOneError) {
    Registry registry;
    const auto errors = checkContent(registry, test::fixtureContent("no-such-folder"));
    // Stops here if the list is empty, as errors[0] would then read past its end.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].toString(), "build.json: cannot read the file");
}

// A path that passes comes back tidied, with "." and doubled slashes removed; nullopt means it is
// refused. Any ".." is refused, even in "bikes/../bike.json", which would end up inside the folder
// again.
TEST(ContentPath, OnlyPathsInsideTheFolderPass) {
    struct Case {
        const char* path;
        std::optional<std::string> safe;
    };
    const Case cases[] = {
        {"bikes/bike1.json", "bikes/bike1.json"},
        {"bikes/./bike1.json", "bikes/bike1.json"},
        {"a//b.json", "a/b.json"},
        {"", std::nullopt},
        {".", std::nullopt},
        {"bikes/", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"../build.json", std::nullopt},
        {"bikes/../../x.json", std::nullopt},
        {"bikes/../bike.json", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(safeRelativePath(c.path), c.safe) << c.path;
    // The length is given because a plain literal would end at the zero byte and be checked as the
    // harmless "a".
    EXPECT_EQ(safeRelativePath(std::string_view("a\0b", 3)), std::nullopt);
}

} // namespace
} // namespace rr
