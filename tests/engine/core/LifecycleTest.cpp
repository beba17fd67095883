// Activation, destruction, references, lookups and copies of objects.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Clone.h"
#include "tests/support/TestWorld.h"

namespace rr {
namespace {

// Counts the calls to each hook, so a test can tell a hook that was skipped from one that ran
// twice.
class Counts : public Behaviour {
public:
    int awakes = 0, enables = 0, disables = 0, starts = 0, updates = 0, destroys = 0;
    void awake() override { ++awakes; }
    void onEnable() override { ++enables; }
    void onDisable() override { ++disables; }
    void start() override { ++starts; }
    void update() override { ++updates; }
    void onDestroy() override { ++destroys; }
};

TEST(Lifecycle, ActivationFollowsTheHierarchy) {
    test::TestWorld w;
    GameObject& parent = w->createObject("parent");
    GameObject& child = w->createObject("child", &parent.transform());
    // Switched off before the component is added, since adding one to an active object would wake
    // it immediately.
    parent.setActive(false);
    auto* c = child.addComponent<Counts>();
    EXPECT_EQ(c->awakes, 0);  // awake waits for the first activation
    EXPECT_FALSE(child.activeInHierarchy());
    // The object's own flag is still on. It is active in the hierarchy only if its ancestors are
    // on too.
    EXPECT_TRUE(child.activeSelf());

    parent.setActive(true);
    EXPECT_EQ(c->awakes, 1);
    EXPECT_EQ(c->enables, 1);
    w.frames(2);
    // start() runs once, in the same frame as the first update, so two frames give two updates.
    EXPECT_EQ(c->starts, 1);
    EXPECT_EQ(c->updates, 2);

    parent.setActive(false);
    // The child is already inactive through its parent, so turning off its own flag calls no
    // second onDisable.
    child.setActive(false);
    parent.setActive(true);  // child still off itself
    EXPECT_EQ(c->disables, 1);
    EXPECT_EQ(c->enables, 1);
    // With the parent on again, the child's own flag was the last thing in the way, so this is the
    // second onEnable.
    child.setActive(true);
    EXPECT_EQ(c->enables, 2);
    c->setEnabled(false);
    w.frames(3);
    EXPECT_EQ(c->updates, 2);  // disabled: no per-frame hooks
    EXPECT_EQ(c->disables, 2);
    // Enabling again calls onEnable, but awake and start happen once in a component's life, so
    // their counts stay at 1.
    c->setEnabled(true);
    w.frames(1);
    EXPECT_EQ(c->awakes, 1);
    EXPECT_EQ(c->starts, 1);
    EXPECT_EQ(c->updates, 3);

    // Re-parenting under an inactive object deactivates; moving back reactivates.
    GameObject& off = w->createObject("off");
    off.setActive(false);
    // The child's own flag is untouched; the new inactive parent alone triggers the third
    // onDisable.
    child.transform().setParent(&off.transform());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(c->disables, 3);
    child.transform().setParent(nullptr);
    EXPECT_TRUE(child.activeInHierarchy());
}

TEST(Lifecycle, DisabledComponentStillAwakesButNeverStartsUntilEnabled) {
    test::TestWorld w;
    GameObject& o = w->createObject("o");
    o.setActive(false);
    auto* c = o.addComponent<Counts>();
    c->setEnabled(false);
    // Waking depends on the object becoming active, while onEnable and start() also need the
    // component itself to be enabled.
    o.setActive(true);
    w.frames(2);
    EXPECT_EQ(c->awakes, 1);
    EXPECT_EQ(c->enables, 0);
    EXPECT_EQ(c->starts, 0);
    c->setEnabled(true);
    w.frames(1);
    EXPECT_EQ(c->starts, 1);
}

TEST(Lifecycle, RefsReadEmptyOnceTheTargetIsDestroyed) {
    test::TestWorld w;
    GameObject& o = w->createObject("coin");
    GameObject& child = w->createObject("sparkle", &o.transform());
    auto* c = child.addComponent<Counts>();
    Ref<GameObject> objRef(&o);
    Ref<Transform> childTransform(&child.transform());
    Ref<Counts> compRef(c);
    // A reference to a base type made from one to the derived type must notice the destruction as
    // well.
    Ref<Component> baseRef = compRef;

    w->destroy(o);
    EXPECT_TRUE(objRef);  // removed at the end of the frame
    w.frames(1);
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(childTransform);
    EXPECT_FALSE(compRef);
    EXPECT_FALSE(baseRef);
    EXPECT_EQ(objRef.get(), nullptr);
    EXPECT_EQ(w->find("coin"), nullptr);
    // Destroying the parent took the child with it.
    EXPECT_EQ(w->objects().size(), 0u);
}

TEST(Lifecycle, DelayedDestroyWaitsOnScaledTime) {
    test::TestWorld w;
    GameObject& o = w->createObject("o");
    auto* c = o.addComponent<Counts>();
    Ref<GameObject> ref(&o);
    w->destroy(o, 0.5f);
    // 20 frames are a third of a second, short of the 0.5 s delay.
    w.frames(20);
    EXPECT_TRUE(ref);
    w->time().timeScale = 0;
    // Far more real time than the delay, but none of it counts at scale zero.
    w.frames(100);
    EXPECT_TRUE(ref);
    w->time().timeScale = 1;
    // 31 running frames in all, about 0.517 s. The delay ends at 30, and the extra frame absorbs
    // rounding.
    w.frames(11);
    EXPECT_FALSE(ref);
    (void)c;
    // A component alone: the object stays.
    GameObject& keep = w->createObject("keep");
    Ref<Counts> cref(keep.addComponent<Counts>());
    // Given a component instead of an object, destroy() removes just that component, also at the
    // end of the frame.
    w->destroy(*cref);
    w.frames(1);
    EXPECT_FALSE(cref);
    EXPECT_EQ(keep.getComponent<Counts>(), nullptr);
    EXPECT_EQ(w->find("keep"), &keep);
}

// Writes "<object> disable" and "<object> destroy" into a shared list.
class HookLog : public Behaviour {
public:
    // The hooks use this without a check, so it must be set before the component is first disabled
    // or destroyed.
    std::vector<std::string>* lines = nullptr;
    void onDisable() override { lines->push_back(gameObject().name() + " disable"); }
    void onDestroy() override { lines->push_back(gameObject().name() + " destroy"); }
};

// Every way of going away calls the disable step first, then the destroy step; a tree is
// disabled whole before any part of it is destroyed.
TEST(Lifecycle, DestroyingCallsTheDisableStepBeforeTheDestroyStep) {
    // One way of going away: the action that causes it and the exact hook lines it must leave
    // behind.
    struct Case {
        const char* name;
        std::function<void(World&, GameObject& parent, HookLog& parentLog)> destroy;
        std::vector<std::string> lines;
    };
    // Parent before child within each step, but both disables come before the first destroy.
    const std::vector<std::string> wholeTree = {"parent disable", "child disable", "parent destroy", "child destroy"};
    const Case cases[] = {
        {"component", [](World& w, GameObject&, HookLog& c) { w.destroy(c); }, {"parent disable", "parent destroy"}},
        {"componentLater", [](World& w, GameObject&, HookLog& c) { w.destroy(c, 0.1f); }, {"parent disable", "parent destroy"}},
        {"disabledComponent",
         [](World& w, GameObject&, HookLog& c) {
             // This already calls onDisable. The expected list holds one disable line, so
             // destroying a disabled component must not call it again.
             c.setEnabled(false);
             w.destroy(c);
         },
         {"parent disable", "parent destroy"}},
        {"object", [](World& w, GameObject& o, HookLog&) { w.destroy(o); }, wholeTree},
        {"objectLater", [](World& w, GameObject& o, HookLog&) { w.destroy(o, 0.1f); }, wholeTree},
        {"sceneUnloaded",
         [](World& w, GameObject&, HookLog&) {
             // The objects were created in scene 0, so another scene is made active before that
             // one is unloaded.
             w.setActiveScene(1);
             w.unloadScene(0);
         },
         wholeTree},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines;  // outlives the world, whose teardown still writes to it
        test::TestWorld w;
        GameObject& parent = w->createObject("parent");
        GameObject& child = w->createObject("child", &parent.transform());
        auto* parentLog = parent.addComponent<HookLog>();
        parentLog->lines = &lines;
        child.addComponent<HookLog>()->lines = &lines;
        // Lets the objects live through a frame, so they are started when the destruction begins.
        w.frames(1);
        c.destroy(*w.world, parent, *parentLog);
        // Immediate cases need one frame; the delayed ones wait 0.1 s, which is 6 frames, so ten
        // cover both.
        w.frames(10);
        EXPECT_EQ(lines, c.lines);
    }
}

class Tick : public Behaviour {
public:
    int ticks = 0;
    void tick() { ++ticks; }
};

TEST(Lifecycle, RepeatingCallSurvivesASceneLoadOnlyOnAPersistentObject) {
    test::TestWorld w;
    GameObject& kept = w->createObject("kept");
    GameObject& dropped = w->createObject("dropped");
    Ref<Tick> k(kept.addComponent<Tick>());
    Ref<Tick> d(dropped.addComponent<Tick>());
    // The first number is the delay before the first call, the second the time between calls. 30
    // frames, or 0.5 s, give calls at 0.1, 0.2, 0.3, 0.4 and 0.5 s.
    k->invokeRepeating(&Tick::tick, 0.1f, 0.1f);
    d->invokeRepeating(&Tick::tick, 0.1f, 0.1f);
    // Moves the object into the persistent scene, so unloading scene 0 passes it by.
    w->dontDestroyOnLoad(kept);
    w.frames(30);
    EXPECT_EQ(k->ticks, 5);
    w->setActiveScene(1);
    w->unloadScene(0);
    // No frame has run since the unload: unlike destroy(), it takes its objects away at once.
    EXPECT_FALSE(d);
    w.frames(30);
    ASSERT_TRUE(k);
    // Another half second adds five calls; the scene change neither stopped nor restarted the
    // timer.
    EXPECT_EQ(k->ticks, 10);
    EXPECT_EQ(kept.scene(), kPersistentScene);
}

TEST(Lifecycle, LookupsByTypeTagAndName) {
    test::TestWorld w;
    GameObject& a = w->createObject("a");
    GameObject& b = w->createObject("b");
    GameObject& inner = w->createObject("inner", &b.transform());
    a.setTag("Player");
    inner.setTag("Player");
    auto* ca = a.addComponent<Counts>();
    auto* ci = inner.addComponent<Counts>();
    a.setActive(false);
    // Inactive objects are skipped unless asked for, so the search passes over a and finds the
    // component on inner.
    EXPECT_EQ(w->findObjectOfType<Counts>(), ci);
    // With true, inactive objects count as well, and the result is the component on a, which was
    // created first.
    EXPECT_EQ(w->findObjectOfType<Counts>(true), ca);
    EXPECT_EQ(w->findObjectsOfType<Counts>(true).size(), 2u);
    // Lookups by tag and by name take no such flag here and leave out the inactive a.
    EXPECT_EQ(w->findWithTag("Player"), &inner);
    EXPECT_EQ(w->findGameObjectsWithTag("Player").size(), 1u);
    EXPECT_EQ(w->find("a"), nullptr);
    EXPECT_EQ(b.getComponentInChildren<Counts>(), ci);
    // The search upwards begins at the object itself, whose own component is found before the
    // parent is looked at.
    EXPECT_EQ(inner.getComponentInParent<Counts>(), ci);
    EXPECT_EQ(b.transform().find("inner"), &inner.transform());
}

// A component with references, copied field by field the way the registry copies.
class Linked : public Behaviour {
public:
    Ref<GameObject> target;
    Ref<Linked> peer;
    int value = 0;
};

// Copies in two passes. copy() takes over the fields as they are, with references still aimed at
// the originals, and remap() then redirects them to the copied objects.
class LinkedCopier : public ComponentCopier {
public:
    std::unique_ptr<Component> copy(const Component& source) const override {
        auto* s = dynamic_cast<const Linked*>(&source);
        // Null tells the caller that this copier does not handle the component's type.
        if (!s) return nullptr;
        auto c = std::make_unique<Linked>();
        c->target = s->target;
        c->peer = s->peer;
        c->value = s->value;
        return c;
    }
    void remap(Component& copy, const RefRemap& map) const override {
        // The cast is unchecked, so remap() may be given only components that copy() made, which
        // are Linked.
        auto& c = static_cast<Linked&>(copy);
        // The map returns the counterpart inside the copy; a reference to something outside the
        // copied tree comes back unchanged.
        c.target = map.remap(c.target);
        c.peer = map.remap(c.peer);
    }
};

TEST(Lifecycle, InstantiateRemapsReferencesInsideTheCopyOnly) {
    test::TestWorld w;
    LinkedCopier copier;
    w->setComponentCopier(&copier);
    GameObject& outside = w->createObject("outside");
    GameObject& root = w->createObject("bike");
    GameObject& wheel = w->createObject("wheel", &root.transform());
    wheel.transform().setLocalPosition({0, 0, 1});
    auto* rl = root.addComponent<Linked>();
    auto* wl = wheel.addComponent<Linked>();
    // The root points at its child by object and by component, both inside the tree, while the
    // child points at an object outside it. Copying has to treat the two differently.
    rl->target = Ref<GameObject>(&wheel);
    rl->peer = Ref<Linked>(wl);
    wl->target = Ref<GameObject>(&outside);
    wl->value = 7;

    GameObject* copy = w->instantiate(root, Vec3(10, 0, 0), kIdentity);
    ASSERT_NE(copy, nullptr);
    auto* cl = copy->getComponent<Linked>();
    Transform* cw = copy->transform().find("wheel");
    ASSERT_NE(cw, nullptr);
    // The copied root refers to the copied wheel, not to the one it was copied from.
    EXPECT_EQ(cl->target.get(), &cw->gameObject());
    EXPECT_EQ(cl->peer.get(), cw->gameObject().getComponent<Linked>());
    EXPECT_EQ(cw->gameObject().getComponent<Linked>()->target.get(), &outside);
    EXPECT_EQ(cw->gameObject().getComponent<Linked>()->value, 7);
    // The given position applies to the root. The wheel keeps its local offset of (0, 0, 1) and so
    // ends up at (10, 0, 1).
    EXPECT_FLOAT_EQ(cw->position().x, 10.0f);
    EXPECT_FLOAT_EQ(cw->position().z, 1.0f);
}

TEST(Lifecycle, AnInactiveChildOfACopyStaysAsleepUntilItIsShown) {
    test::TestWorld w;
    LinkedCopier copier;
    w->setComponentCopier(&copier);
    GameObject& root = w->createObject("bike");
    GameObject& rider = w->createObject("rider", &root.transform());
    GameObject& hand = w->createObject("hand", &rider.transform());
    rider.addComponent<Linked>();
    hand.addComponent<Linked>();
    // Only the rider's own flag is turned off. The hand keeps its flag on and is inactive through
    // its parent.
    rider.setActive(false);

    GameObject* copy = w->instantiate(root, Vec3(0), kIdentity);
    GameObject& copiedRider = copy->transform().find("rider")->gameObject();
    // A slash in the path goes down one level, from the rider to its child.
    GameObject& copiedHand = copy->transform().find("rider/hand")->gameObject();
    // The copy takes over the object's own active flag, so a hidden part of the original stays
    // hidden in the copy.
    EXPECT_FALSE(copiedRider.activeSelf());
    EXPECT_FALSE(copiedRider.activeInHierarchy());
    EXPECT_FALSE(copiedHand.activeInHierarchy());
    EXPECT_FALSE(copiedRider.getComponent<Linked>()->isActiveAndEnabled());
    // Showing the rider is enough to activate the hand below it, along with the component that has
    // been waiting there.
    copiedRider.setActive(true);
    EXPECT_TRUE(copiedHand.activeInHierarchy());
    EXPECT_TRUE(copiedHand.getComponent<Linked>()->isActiveAndEnabled());
}

} // namespace
} // namespace rr
