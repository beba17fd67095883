// Templates: loaded once, inert, and copied with their inside references pointed into the copy.
#include <gtest/gtest.h>

#include "tests/engine/scene/SceneFixture.h"

namespace rr {
namespace {

TEST(Templates, InstantiateRemapsInsideReferences) {
    test::SceneFixture f;
    ASSERT_TRUE(f.scenes.loadSceneNow(7));
    // A spawn field refers to the template itself, not to a copy, so this pointer can be compared
    // with what loadTemplate returns.
    GameObject* bike = f.component<test::AllKinds>(1).spawn.get();
    ASSERT_NE(bike, nullptr);
    EXPECT_EQ(f.scenes.loadTemplate("bikes/./bike.json"), bike);  // cached, whatever the spelling
    EXPECT_TRUE(bike->isTemplate());
    EXPECT_EQ(f.w->findWithTag("Player"), nullptr);  // templates are never found

    // An object of the scene, so it lies outside the template's tree. It is set on the template
    // before copying, to see what instantiate does with such a reference.
    GameObject* outside = f.scenes.findById(2);
    // An outside reference stays as it was in the copy.
    bike->getComponent<test::Mover>()->target = Ref<GameObject>(outside);
    GameObject* copy = f.w->instantiate(*bike, Vec3(5, 0, 0), kIdentity);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isTemplate());
    EXPECT_EQ(copy->scene(), 7);
    // The same search found nothing before the copy was made, so it is the copy that carries the
    // tag into the world, not the template.
    EXPECT_EQ(f.w->findWithTag("Player"), copy);

    // Copy and template have the same tree, so child 0 of each is the matching wheel. Holding both
    // pointers lets the checks tell a remapped reference from one still aimed at the template.
    GameObject* wheel = &copy->transform().child(0)->gameObject();
    GameObject* templateWheel = &bike->transform().child(0)->gameObject();
    auto& k = *copy->getComponent<test::AllKinds>();
    // Each kind of reference is checked apart: object, transform, component, list entries, event
    // target and event argument. One that was missed would still point into the template, and
    // using the copy would then change the template.
    EXPECT_EQ(k.object.get(), wheel);
    EXPECT_EQ(k.place.get(), &wheel->transform());
    EXPECT_EQ(k.mover.get(), wheel->getComponent<test::Mover>());
    EXPECT_FLOAT_EQ(k.mover->speed, 9);
    ASSERT_EQ(k.objects.size(), 2u);
    EXPECT_EQ(k.objects[0].get(), copy);
    EXPECT_EQ(k.objects[1].get(), wheel);
    ASSERT_EQ(k.onHit.calls.size(), 1u);
    EXPECT_EQ(k.onHit.calls[0].target.get(), wheel);
    EXPECT_EQ(k.onHit.calls[0].arg, SceneArg(Ref<GameObject>(copy)));
    // The counterpart of the checks above: a target outside the template has no match in the copy
    // and must be kept, not cleared.
    EXPECT_EQ(copy->getComponent<test::Mover>()->target.get(), outside);

    // The template itself is untouched.
    auto& t = *bike->getComponent<test::AllKinds>();
    EXPECT_EQ(t.object.get(), templateWheel);
    EXPECT_EQ(t.onHit.calls[0].target.get(), templateWheel);

    // The copy's event reaches the copy's wheel.
    k.onHit.invoke(*f.w);
    // The argument is the copy's root, recorded by the Receiver as "ref Bike". The template's
    // Receiver has to stay empty, since a target left unmapped would show up there.
    EXPECT_EQ(wheel->getComponent<test::Receiver>()->calls, (std::vector<std::string>{"ref Bike"}));
    EXPECT_TRUE(templateWheel->getComponent<test::Receiver>()->calls.empty());
}

TEST(Templates, SurviveSceneLoadsAndCopiesDoNot) {
    test::SceneFixture f;
    ASSERT_TRUE(f.scenes.loadSceneNow(7));
    GameObject* bike = f.scenes.loadTemplate("bikes/bike.json");
    ASSERT_NE(bike, nullptr);
    // A Ref, not a raw pointer, because the next scene load destroys the copy: the Ref then tests
    // false, where a raw pointer would dangle.
    Ref<GameObject> copy(f.w->instantiate(*bike));
    ASSERT_TRUE(f.scenes.loadSceneNow(1));
    EXPECT_FALSE(copy);
    // The same address as before shows that the template outlived the scene it was first loaded
    // under and was not built anew.
    EXPECT_EQ(f.scenes.loadTemplate("bikes/bike.json"), bike);
}

TEST(Templates, BrokenOrMissingTemplatesAreLogged) {
    test::SceneFixture f;
    EXPECT_EQ(f.scenes.loadTemplate("bikes/none.json"), nullptr);
    EXPECT_EQ(f.scenes.loadTemplate("broken.json"), nullptr);
    EXPECT_EQ(f.scenes.loadTemplate("../build.json"), nullptr);
    // The whole log is compared, so each failed load must give exactly one line. The last path is
    // refused for its form: the message speaks of the path, not of a file that could not be read.
    EXPECT_EQ(f.w.log.captured(), (std::vector<std::string>{
                                      "Template load failed: templates/bikes/none.json: cannot read the file",
                                      "Template load failed: templates/broken.json:/objects/0/components/0/speed: "
                                      "expected a number, found a string",
                                      "Template load failed: templates/../build.json: the path must be relative and "
                                      "stay inside the templates folder",
                                  }));
    // A failed load leaves no half-built objects behind in the world.
    EXPECT_TRUE(f.w->objects().empty());
}

// A template with no root object is an error of that file, whoever asks for it.
TEST(Templates, ATemplateWithNoRootObjectIsAnError) {
    test::SceneFixture f;
    EXPECT_EQ(f.scenes.loadTemplate("empty.json"), nullptr);
    EXPECT_EQ(f.w.log.captured(),
              (std::vector<std::string>{
                  "Template load failed: templates/empty.json:/objects: a template holds exactly one root object, found 0"}));
    EXPECT_TRUE(f.w->objects().empty());
}

// Asked for again, a broken template reports its own errors again: a failed load leaves no
// trace that would read as the template naming itself.
TEST(Templates, ABrokenTemplateReportsItsOwnErrorsEveryTime) {
    test::SceneFixture f;
    const std::string own =
        "templates/broken.json:/objects/0/components/0/speed: expected a number, found a string";
    // The second round is the one that matters: a mark left by the first failure would turn the
    // message into one about a template referring to itself.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Clearing the log lets each round be compared with the full list by itself.
        f.w.log.clearCaptured();
        EXPECT_EQ(f.scenes.loadTemplate("broken.json"), nullptr);
        EXPECT_EQ(f.w.log.captured(), std::vector<std::string>{"Template load failed: " + own});
    }
    ASSERT_TRUE(f.scenes.loadSceneNow(0));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        f.w.log.clearCaptured();
        EXPECT_FALSE(f.scenes.loadSceneNow(3));  // its spawner names broken.json
        // The scene's own two errors come first, then the template's own error behind "has
        // errors". This holds in the second round too, so the cause is named again and not just
        // the reference.
        EXPECT_EQ(f.w.log.captured(),
                  (std::vector<std::string>{
                      "Scene load failed: scenes/broken.json:/objects/0/components/0/count: expected an integer, found a string",
                      R"(Scene load failed: scenes/broken.json:/objects/0/components/0/spawn: template "broken.json" has errors)",
                      "Scene load failed: " + own,
                  }));
    }
}

} // namespace
} // namespace rr
