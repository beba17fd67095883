// A field holding a component through an interface: read from a scene file, refused when the
// component does not implement it, and pointed inside a copy like any reference.
#include <gtest/gtest.h>

#include "engine/scene/InterfaceRefCodec.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/TypeInfo.h"
#include "tests/support/TestWorld.h"

namespace rr {
namespace {

// Steerable does not derive from Behaviour, so a field typed on it must find the interface inside
// whichever component the file names. Its virtual destructor makes it polymorphic.
class Steerable {
public:
    virtual ~Steerable() = default;
};
// With two bases, the Steerable part of a FrontWheel may sit at a different address from the
// component itself, which makes the pointer conversion worth testing.
struct FrontWheel : Behaviour, Steerable {};
struct Rock : Behaviour {};
struct Handlebar : Behaviour {
    InterfaceRef<Steerable> steers;
    static void describe(TypeInfo<Handlebar>& t) { t.field("steers", &Handlebar::steers); }
};

struct NoTemplateFiles : TemplateSource {
    TemplateStatus resolve(const std::string&, GameObject*&, std::vector<SceneError>&) override {
        return TemplateStatus::Missing;
    }
};

struct HandlebarScene {
    // Declared before the world so that it is destroyed after it, since the world holds a pointer
    // to it as its component copier.
    Registry registry;
    test::TestWorld w;
    HandlebarScene() {
        registry.add<FrontWheel>("FrontWheel");
        registry.add<Rock>("Rock");
        registry.add<Handlebar>("Handlebar");
        // instantiate copies components through this registry, which knows from describe that
        // steers is a field to carry over.
        w->setComponentCopier(&registry);
    }
    LoadResult load(std::string_view text) {
        NoTemplateFiles templates;
        std::vector<SceneError> errors;
        auto doc = parseSceneJson("inline.json", text, errors);
        EXPECT_TRUE(doc.has_value());
        return SceneLoader(registry, templates).load(*w, "inline.json", *doc, FileKind::Scene);
    }
};

TEST(InterfaceRefField, HoldsTheImplementerAndFollowsACopy) {
    HandlebarScene f;
    // The reference points forward: object 1 names id 2, which appears later in the text as its
    // own child.
    LoadResult r = f.load(R"({"objects": [{"id": 1, "name": "bike", "components": [
        {"type": "Handlebar", "steers": {"ref": 2, "component": "FrontWheel"}}],
        "children": [{"id": 2, "name": "wheel", "components": [{"type": "FrontWheel"}]}]}]})");
    ASSERT_TRUE(r.ok);
    GameObject& bike = *r.objectsById.at(1);
    auto* bar = bike.getComponent<Handlebar>();
    auto* wheel = r.objectsById.at(2)->getComponent<FrontWheel>();
    // The cast yields the address of the Steerable part, which is what the field must hold, not
    // the address of the whole component.
    EXPECT_EQ(bar->steers.get(), static_cast<Steerable*>(wheel));

    GameObject* copy = f.w->instantiate(bike);
    ASSERT_NE(copy, nullptr);
    // The wheel is looked up beneath the copy, so the check fails if the copied field still points
    // at the original wheel.
    auto* copiedWheel = copy->transform().find("wheel")->gameObject().getComponent<FrontWheel>();
    EXPECT_EQ(copy->getComponent<Handlebar>()->steers.get(), static_cast<Steerable*>(copiedWheel));
}

TEST(InterfaceRefField, AComponentThatDoesNotImplementItIsRefused) {
    HandlebarScene f;
    LoadResult r = f.load(R"({"objects": [
        {"id": 1, "components": [{"type": "Handlebar", "steers": {"ref": 2, "component": "Rock"}}]},
        {"id": 2, "components": [{"type": "Rock"}]}]})");
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.errors.size(), 1u);
    // The component exists on object 2, so the reference itself resolves and the type is what gets
    // refused.
    EXPECT_EQ(r.errors[0].toString(), "inline.json:/objects/0/components/0/steers: a Rock does not fit this field");
}

} // namespace
} // namespace rr
