// Lookups by type answer from the world's per-type lists exactly as a walk over every object
// in creation order would: the same components, in the same order, with the same handling of
// inactive, destroyed and template objects.
#include <gtest/gtest.h>

#include "engine/core/Clone.h"
#include "engine/core/InterfaceRef.h"
#include "tests/support/TestWorld.h"

namespace rr {
namespace {

class Marked {
public:
    virtual ~Marked() = default;
};
class Base : public Behaviour {};
class Derived : public Base, public Marked {};
class Other : public Behaviour, public Marked {};
class Plain : public Behaviour {};

// The lookup as a walk over every object, the order the lists must keep.
template <class T>
std::vector<T*> walk(const World& w, bool includeInactive) {
    std::vector<T*> out;
    for (const auto& o : w.objects()) {
        if (o->destroyed() || o->isTemplate() || (!includeInactive && !o->activeInHierarchy())) continue;
        for (T* t : o->getComponents<T>()) out.push_back(t);
    }
    return out;
}

template <class T>
void expectSameAsWalk(const World& w, const char* what) {
    for (bool inactive : {false, true}) {
        SCOPED_TRACE(what);
        SCOPED_TRACE(inactive ? "inactive included" : "active only");
        const std::vector<T*> expected = walk<T>(w, inactive);
        EXPECT_EQ(w.findObjectsOfType<T>(inactive), expected);
        EXPECT_EQ(w.findObjectOfType<T>(inactive), expected.empty() ? nullptr : expected.front());
    }
}

void expectEveryLookupSameAsWalk(const World& w) {
    expectSameAsWalk<Base>(w, "Base");
    expectSameAsWalk<Derived>(w, "Derived");
    expectSameAsWalk<Other>(w, "Other");
    expectSameAsWalk<Marked>(w, "Marked (an interface)");
    expectSameAsWalk<Plain>(w, "Plain");
    expectSameAsWalk<Component>(w, "Component");
}

// Copies the test's component types, which hold nothing.
class TypeCopier : public ComponentCopier {
public:
    std::unique_ptr<Component> copy(const Component& source) const override {
        if (dynamic_cast<const Derived*>(&source)) return std::make_unique<Derived>();
        if (dynamic_cast<const Base*>(&source)) return std::make_unique<Base>();
        if (dynamic_cast<const Other*>(&source)) return std::make_unique<Other>();
        if (dynamic_cast<const Plain*>(&source)) return std::make_unique<Plain>();
        return nullptr;
    }
    void remap(Component&, const RefRemap&) const override {}
};

// Thirty objects: children, inactive parents and objects, disabled components, several
// components per object, and components added to old objects after newer ones.
struct MixedScene {
    test::TestWorld w;
    TypeCopier copier;
    std::vector<GameObject*> objects;

    MixedScene() {
        w->setComponentCopier(&copier);
        for (int i = 0; i < 30; ++i) {
            Transform* parent = i % 4 == 3 ? &objects[static_cast<size_t>(i - 2)]->transform() : nullptr;
            GameObject& o = w->createObject(std::string("o").append(std::to_string(i)), parent);
            objects.push_back(&o);
            switch (i % 5) {
            case 0: o.addComponent<Base>(); break;
            case 1: o.addComponent<Derived>(); o.addComponent<Plain>(); break;
            case 2: o.addComponent<Other>(); break;
            case 3: o.addComponent<Plain>(); o.addComponent<Derived>(); break;
            default: break;
            }
            if (i % 7 == 2) o.setActive(false);
            if (Component* c = o.getComponent<Component>(); c && i % 6 == 1) c->setEnabled(false);
        }
        // Late additions to early objects come before the newer objects' components.
        objects[1]->addComponent<Base>();
        objects[4]->addComponent<Other>();
        objects[0]->addComponent<Derived>();
    }
};

TEST(TypeLookup, ListsKeepCreationOrderAndTheInactiveRule) {
    MixedScene s;
    expectEveryLookupSameAsWalk(*s.w);
    s.w.frames(1);
    s.objects[2]->setActive(true);
    s.objects[5]->setActive(false);  // with a child
    expectEveryLookupSameAsWalk(*s.w);
}

TEST(TypeLookup, DestroyedObjectsAndComponentsLeaveTheLists) {
    MixedScene s;
    s.w.frames(1);
    const size_t derivedBefore = s.w->findObjectsOfType<Derived>(true).size();
    s.w->destroy(*s.objects[1]);                       // a whole object
    s.w->destroy(*s.objects[5]);                       // a parent with a child
    s.w->destroy(*s.objects[3]->getComponent<Derived>());  // one component of two
    // Until the end of the frame they are still there.
    expectEveryLookupSameAsWalk(*s.w);
    EXPECT_EQ(s.w->findObjectsOfType<Derived>(true).size(), derivedBefore);
    s.w.frames(1);
    expectEveryLookupSameAsWalk(*s.w);
    EXPECT_EQ(s.w->findObjectsOfType<Derived>(true).size(), derivedBefore - 2);
    // A type whose components are all gone, then one of it comes back.
    for (Plain* p : s.w->findObjectsOfType<Plain>(true)) s.w->destroy(*p);
    s.w.frames(1);
    EXPECT_EQ(s.w->findObjectOfType<Plain>(true), nullptr);
    Plain* again = s.w->createObject("again").addComponent<Plain>();
    EXPECT_EQ(s.w->findObjectOfType<Plain>(), again);
    expectEveryLookupSameAsWalk(*s.w);
}

// Destroys its target in the middle of the update phase and looks straight after, the way a
// blocking scene load from a button does.
class DestroysMidFrame : public Behaviour {
public:
    GameObject* target = nullptr;
    std::vector<Base*> seenAfter;
    void update() override {
        if (!target) return;
        world().destroy(*target);
        world().destroyPending();
        seenAfter = world().findObjectsOfType<Base>(true);
        target = nullptr;
    }
};

TEST(TypeLookup, AComponentDestroyedMidFrameIsNotFoundInTheSameFrame) {
    MixedScene s;
    Base* doomed = s.objects[0]->getComponent<Base>();
    ASSERT_NE(doomed, nullptr);
    auto* killer = s.w->createObject("killer").addComponent<DestroysMidFrame>();
    killer->target = s.objects[0];
    s.w.frames(1);
    EXPECT_FALSE(killer->seenAfter.empty());
    EXPECT_EQ(std::count(killer->seenAfter.begin(), killer->seenAfter.end(), doomed), 0);
    expectEveryLookupSameAsWalk(*s.w);
}

TEST(TypeLookup, TemplatesAreNeverFoundTheirCopiesAre) {
    MixedScene s;
    s.w->setActiveScene(kTemplateScene);
    GameObject& tpl = s.w->createObject("template");
    s.w->createObject("templateChild", &tpl.transform()).addComponent<Other>();
    tpl.addComponent<Derived>();
    s.w->setActiveScene(0);
    expectEveryLookupSameAsWalk(*s.w);

    GameObject* first = s.w->instantiate(tpl);
    GameObject* second = s.w->instantiate(tpl, Vec3(1, 0, 0), kIdentity);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    expectEveryLookupSameAsWalk(*s.w);
    const auto derived = s.w->findObjectsOfType<Derived>();
    ASSERT_GE(derived.size(), 2u);
    EXPECT_EQ(derived[derived.size() - 2], first->getComponent<Derived>());
    EXPECT_EQ(derived.back(), second->getComponent<Derived>());
    s.w->destroy(*first);
    s.w.frames(1);
    expectEveryLookupSameAsWalk(*s.w);
}

TEST(InterfaceLookup, FindsTheFirstActiveImplementerAndReadsEmptyOnceItIsGone) {
    MixedScene s;
    const std::vector<Marked*> all = s.w->findObjectsOfType<Marked>();
    ASSERT_GE(all.size(), 2u);
    InterfaceRef<Marked> first = findInterface<Marked>(*s.w);
    ASSERT_TRUE(first);
    EXPECT_EQ(first.get(), all.front());
    EXPECT_EQ(dynamic_cast<Marked*>(first.component()), all.front());

    s.w->destroy(*first.component());
    s.w.frames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_EQ(first.component(), nullptr);
    EXPECT_EQ(findInterface<Marked>(*s.w).get(), all[1]);

    // A component that does not implement the interface gives an empty handle.
    EXPECT_FALSE(InterfaceRef<Marked>(s.w->findObjectOfType<Plain>()));
    EXPECT_FALSE(findInterface<Marked>(*test::TestWorld{}.world));
}

} // namespace
} // namespace rr
