// Templates copied in place by a scene: built with their own ids, set up by the scene's values,
// and reachable from the scene's references by a path of names inside the copy.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Transform.h"
#include "engine/scene/ContentCheck.h"
#include "tests/engine/prefs/TempDir.h"
#include "tests/engine/scene/SceneFixture.h"

namespace rr {
namespace {

using test::AllKinds;
using test::Mover;

GameObject& inside(GameObject& root, const std::string& path) {
    Transform* t = root.transform().find(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? t->gameObject() : root;
}

TEST(TemplateCopies, AreBuiltInPlaceAndSetUpByTheScene) {
    test::SceneFixture f(test::fixtureContent("copies"));
    ASSERT_TRUE(f.scenes.loadSceneNow(1));
    for (const std::string& line : f.w.log.captured())
        if (line.starts_with("Scene load failed")) ADD_FAILURE() << line;
    GameObject& controller = *f.scenes.findById(1);
    GameObject& paused = *f.scenes.findById(2);
    GameObject& plain = *f.scenes.findById(3);

    // The object's own keys replace the root's; the rest is the template's.
    EXPECT_EQ(paused.name(), "PausePanel");
    EXPECT_EQ(paused.tag(), "Panel");
    EXPECT_EQ(paused.transform().localPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(plain.name(), "Panel");
    EXPECT_FALSE(inside(paused, "Body/Button").activeSelf());
    EXPECT_FALSE(paused.isTemplate());

    // The scene's values set fields of the copy's components, by the scene's ids; a type the
    // object lacks is added; the other copy keeps the template's values.
    EXPECT_FLOAT_EQ(paused.getComponent<Mover>()->speed, 2);
    EXPECT_EQ(paused.getComponent<Mover>()->target.get(), &controller);
    EXPECT_EQ(inside(paused, "Title").getComponent<AllKinds>()->label, "Paused");
    EXPECT_FLOAT_EQ(inside(paused, "Body/Button").getComponent<Mover>()->speed, 4);
    EXPECT_NE(paused.getComponent<test::Receiver>(), nullptr);
    EXPECT_EQ(inside(plain, "Title").getComponent<AllKinds>()->label, "Title");
    EXPECT_FLOAT_EQ(inside(plain, "Body/Button").getComponent<Mover>()->speed, 9);
    EXPECT_EQ(plain.getComponent<test::Receiver>(), nullptr);

    // Each copy's own references point inside it.
    for (GameObject* copy : {&paused, &plain}) {
        GameObject& button = inside(*copy, "Body/Button");
        const auto& k = *copy->getComponent<AllKinds>();
        EXPECT_EQ(k.object.get(), &inside(*copy, "Title"));
        EXPECT_EQ(k.mover.get(), button.getComponent<Mover>());
        ASSERT_EQ(k.onHit.calls.size(), 1u);
        EXPECT_EQ(k.onHit.calls[0].target.get(), &button);
        EXPECT_EQ(k.onHit.calls[0].arg, SceneArg(Ref<GameObject>(copy)));
    }

    // The scene reaches into the copies, and everything is wired before anything wakes.
    const auto& probe = *controller.getComponent<test::Probe>();
    EXPECT_EQ(probe.mover.get(), inside(paused, "Body/Button").getComponent<Mover>());
    EXPECT_FLOAT_EQ(probe.speedInAwake, 4);
    const auto& k = *controller.getComponent<AllKinds>();
    EXPECT_EQ(k.object.get(), &inside(paused, "Title"));
    EXPECT_EQ(k.mover.get(), plain.getComponent<Mover>());
    ASSERT_EQ(k.objects.size(), 2u);
    EXPECT_EQ(k.objects[0].get(), &paused);
    EXPECT_EQ(k.objects[1].get(), &inside(plain, "Body/Button"));

    // A template may copy another in place; ids inside a copy are not the scene's.
    GameObject& frame = *f.scenes.findById(4);
    EXPECT_EQ(frame.name(), "Frame");
    EXPECT_EQ(inside(frame, "FramedPanel/Title").getComponent<AllKinds>()->label, "Framed");
    EXPECT_EQ(f.scenes.findById(5), nullptr);
}

TEST(TemplateCopies, FaultsAreNamedWithTheirPlaceWhetherCheckedOrLoaded) {
    const std::string scene = "scenes/faults.json:/objects/";
    const std::vector<std::string> expected = {
        scene + R"(1/children: unknown field "children")",
        scene + R"(1/components/0/child: no object "Body/Nothing" inside object "Panel")",
        scene + R"(2/template: template "ui/none.json" not found)",
        scene + R"(6/template: template "ui/loop.json" has errors)",
        R"(templates/ui/loop.json:/objects/0/children/0/template: template "ui/loop.json" refers back to itself)",
        scene + "7/id: duplicate id 2 (also at /objects/1)",
        scene + R"(0/components/0/mover: "Title" in object 2 has no Mover component)",
        scene + R"(0/components/0/object/child: no object "Nothing" inside object "Panel")",
        scene + R"(0/components/1/child: Mover has no field "child")",
        scene + "1/components/1/speed: expected a number, found a string",
        scene + R"(5/components/0/object/child: 2 objects are named "Twin" on the way to "Twin")",
    };
    Registry registry;
    test::registerTestTypes(registry);
    std::vector<std::string> checked;
    for (const SceneError& e : checkContent(registry, test::fixtureContent("copies")))
        if (e.file == "scenes/faults.json" || e.file.starts_with("templates/")) checked.push_back(e.toString());
    EXPECT_EQ(checked, expected);

    test::SceneFixture f(test::fixtureContent("copies"));
    EXPECT_FALSE(f.scenes.loadSceneNow(2));
    std::vector<std::string> logged;
    for (const std::string& line : f.w.log.captured())
        if (line.starts_with("Scene load failed: ")) logged.push_back(line.substr(19));
    EXPECT_EQ(logged, expected);
    EXPECT_EQ(f.w->findObjectOfType<Mover>(true), nullptr);  // nothing was built
}

// A scene copying t0.json in place, whose root holds a copy of t1.json, and so on: the chain
// stops at the template depth with an error, however long it is, never with the stack.
TEST(TemplateCopies, AChainOfCopiesStopsAtTheTemplateDepth) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.file("scenes"));
    std::filesystem::create_directories(dir.file("templates"));
    auto copying = [](const std::string& next) {
        return R"({"objects": [{"id": 1, "name": "Link", "children": [{"id": 2, "template": ")" + next + R"("}]}]})";
    };
    std::ofstream(dir.file("build.json")) << R"({"scenes": [{"index": 0, "file": "scenes/chain.json"}]})";
    std::ofstream(dir.file("scenes/chain.json")) << R"({"objects": [{"id": 1, "template": "t0.json"}]})";
    for (int i = 0; i < 200; ++i)
        std::ofstream(dir.file(fmt::format("templates/t{}.json", i))) << copying(fmt::format("t{}.json", i + 1));
    const std::string tooDeep = fmt::format(
        "templates/t31.json:/objects/0/children/0/template: template \"t32.json\" would nest templates deeper than {} "
        "levels",
        kMaxTemplateDepth);

    test::SceneFixture f(dir.path());
    EXPECT_FALSE(f.scenes.loadSceneNow(0));
    ASSERT_FALSE(f.w.log.captured().empty());
    EXPECT_EQ(f.w.log.captured().back(), "Scene load failed: " + tooDeep);

    Registry registry;
    const auto errors = checkContent(registry, dir.path());
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back().toString(), tooDeep);
}

} // namespace
} // namespace rr
