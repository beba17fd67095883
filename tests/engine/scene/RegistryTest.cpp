// Calls by name with each kind of argument, fields read by name, and scene-wired events.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/engine/scene/SceneFixture.h"

namespace rr {
namespace {

TEST(Registry, CallsWithEachArityAndKindOfArgument) {
    test::SceneFixture f;
    // The object's name ends up in the recorded lines, so "object Target" below proves that this
    // very object was passed.
    GameObject& o = f.w->createObject("Target");
    auto* r = o.addComponent<test::Receiver>();
    struct Case {
        const char* method;
        std::vector<SceneArg> args;
    };
    // An int is also accepted for a float inside a longer argument list: {0, 3, false} is recorded
    // with height 3.000000. An empty Ref is a valid object argument and arrives as null. setObject
    // takes a plain pointer and setRef a Ref, yet both are called with the same kind of argument.
    const Case calls[] = {
        {"ping", {}},
        {"setInt", {4}},
        {"setFloat", {0.5f}},
        {"setFloat", {2}},  // an int serves a float operation
        {"setBool", {false}},
        {"setText", {std::string("hi")}},
        {"setObject", {Ref<GameObject>(&o)}},
        {"setObject", {Ref<GameObject>()}},
        {"setRef", {Ref<GameObject>(&o)}},
        {"place", {2, 1.5f, true}},
        {"place", {0, 3, false}},
        {"tagWith", {std::string("red"), Ref<GameObject>(&o), 7}},
        {"moveTo", {Vec3{1, 2, 3}, 4}},
    };
    // The receiver adds one line for each call, so the single comparison after the loop checks
    // both the values and the order.
    for (const Case& c : calls) {
        std::string error;
        EXPECT_TRUE(f.registry.call(*r, c.method, c.args, &error)) << c.method << ": " << error;
    }
    // std::to_string prints floats with six decimals, so 0.5 is recorded as 0.500000.
    EXPECT_EQ(r->calls, (std::vector<std::string>{"ping", "int 4", "float 0.500000", "float 2.000000", "bool false",
                                                  "text hi", "object Target", "object none", "ref Target",
                                                  "place 2 1.500000 lit", "place 0 3.000000 dark", "tag red Target 7",
                                                  "move 1.000000,2.000000,3.000000 in 4.000000"}));
    // The kinds are worked out from the method's C++ signature: const std::string& counts as
    // String and GameObject* as Object.
    EXPECT_EQ(f.registry.find("Receiver")->method("tagWith")->args,
              (std::vector<ArgKind>{ArgKind::String, ArgKind::Object, ArgKind::Int}));
}

TEST(Registry, RefusesWrongArityAndKind) {
    test::SceneFixture f;
    GameObject& o = f.w->createObject("Target");
    auto* r = o.addComponent<test::Receiver>();
    struct Case {
        const char* method;
        std::vector<SceneArg> args;
        const char* error;
    };
    // The number of arguments is reported before their kinds are. An operation with one parameter
    // gets a message without a position, while one with several names the position counted from 1.
    // Conversion goes one way only: an int serves as a float, but a float is refused for an int
    // and an int for a bool.
    const Case calls[] = {
        {"pong", {}, R"(Receiver has no operation "pong")"},
        {"setInt", {1.5f}, "Receiver.setInt takes an int, given a float"},
        {"setInt", {}, "Receiver.setInt takes an int, given 0 arguments"},
        {"ping", {3}, "Receiver.ping takes no argument, given 1 argument"},
        {"setObject", {std::string("Target")}, "Receiver.setObject takes an object, given a string"},
        {"place", {1, 2.0f}, "Receiver.place takes an int, a float and a bool, given 2 arguments"},
        {"place", {1, 2.0f, true, 4}, "Receiver.place takes an int, a float and a bool, given 4 arguments"},
        {"place", {1, 2.0f, 3}, "Receiver.place takes a bool as argument 3, given an int"},
        {"tagWith", {std::string("red"), std::string("Target"), 1}, "Receiver.tagWith takes an object as argument 2, given a string"},
        {"moveTo", {1.0f, 4.0f}, "Receiver.moveTo takes a vector as argument 1, given a float"},
        {"setFloat", {Vec3{}}, "Receiver.setFloat takes a float, given a vector"},
    };
    for (const Case& c : calls) {
        std::string error;
        EXPECT_FALSE(f.registry.call(*r, c.method, c.args, &error));
        EXPECT_EQ(error, c.error);
    }
    // Passes one argument as a pointer and a count instead of a vector, and null for the error
    // text, which a caller may leave out.
    const SceneArg flag = true;
    EXPECT_FALSE(f.registry.call(*r, "setInt", {&flag, 1}, nullptr));
    // No refused call reached the component, not even those whose first arguments were acceptable.
    EXPECT_TRUE(r->calls.empty());

    // The type is local and never added to a registry, so the call fails on the type before the
    // operation name matters.
    struct Unregistered : Behaviour {};
    std::string error;
    EXPECT_FALSE(f.registry.call(*o.addComponent<Unregistered>(), "ping", {}, &error));
    EXPECT_EQ(error, "the component's type is not registered");
}

TEST(Registry, FindsTypesByNameAndByComponent) {
    test::SceneFixture f;
    // The names come back in alphabetical order, not in the order in which registerTestTypes adds
    // them.
    EXPECT_EQ(f.registry.typeNames(),
              (std::vector<std::string>{"AllKinds", "Mover", "Probe", "Receiver", "Ticker", "Truck", "Vehicle"}));
    GameObject& o = f.w->createObject("o");
    auto* truck = o.addComponent<test::Truck>();  // made in code: found by its dynamic type
    ASSERT_NE(f.registry.find(*truck), nullptr);
    EXPECT_EQ(f.registry.find(*truck)->name, "Truck");
    EXPECT_EQ(f.registry.componentOf(o, "Truck"), truck);
    // The lookup goes by exact type: a Truck is a Vehicle in C++, but it is not found under its
    // base's name.
    EXPECT_EQ(f.registry.componentOf(o, "Vehicle"), nullptr);
    EXPECT_EQ(f.registry.find("Rocket"), nullptr);
}

TEST(Registry, RegistrationMistakesThrow) {
    Registry r;
    r.add<test::Mover>("Mover");
    EXPECT_THROW(r.add<test::Mover>("Mover"), std::logic_error);
    EXPECT_THROW(r.add<test::Receiver>(""), std::logic_error);
    // The unary plus turns the lambda into a plain function pointer, the form in which add takes a
    // description that replaces the type's own describe.
    EXPECT_THROW(r.add<test::Mover>("Clash", +[](TypeInfo<test::Mover>& t) {
        t.field("speed", &test::Mover::speed).field("speed", &test::Mover::speed);
    }),
                 std::logic_error);
    // In a scene file the key "type" names the component's type, so a field with that name could
    // not be told apart from it.
    EXPECT_THROW(r.add<test::Mover>("Typed", +[](TypeInfo<test::Mover>& t) { t.field("type", &test::Mover::speed); }),
                 std::logic_error);
}

TEST(SceneEvent, InvokeSkipsWhatIsGoneAndLogsIt) {
    test::SceneFixture f;
    GameObject& live = f.w->createObject("Live");
    auto* receiver = live.addComponent<test::Receiver>();
    GameObject& doomed = f.w->createObject("Doomed");
    doomed.addComponent<test::Receiver>();
    GameObject& bare = f.w->createObject("Bare");

    SceneEvent e;
    // Three calls that cannot run come first, each for a different reason, and a good one comes
    // last. Its "text after" shows that invoke carries on past a failure instead of stopping.
    e.calls = {
        {Ref<GameObject>(&doomed), "Receiver", "setInt", 1},
        {Ref<GameObject>(&bare), "Receiver", "ping", {}},
        {Ref<GameObject>(&live), "Receiver", "pong", {}},
        {Ref<GameObject>(&live), "Receiver", "setText", std::string("after")},
    };
    f.w->destroy(doomed);
    // Lets a frame pass after the destroy, so that the first call meets a reference whose object
    // is already gone.
    f.w.frames(1);
    e.invoke(*f.w);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"text after"}));
    EXPECT_EQ(f.w.log.captured(), (std::vector<std::string>{
                                      "Scene event Receiver.setInt: the target object is gone",
                                      "Scene event Receiver.ping: Bare has no Receiver",
                                      R"(Scene event Receiver.pong: Receiver has no operation "pong")",
                                  }));
}

TEST(SceneEvent, AWorldWithoutASceneManagerOnlyLogs) {
    // A bare TestWorld, unlike SceneFixture, adds no SceneManager module. The target and the
    // operation are both valid, so the absent manager is the one reason the call does not run.
    test::TestWorld w;
    GameObject& o = w->createObject("o");
    auto* r = o.addComponent<test::Receiver>();
    SceneEvent e;
    e.calls = {{Ref<GameObject>(&o), "Receiver", "ping", {}}};
    e.invoke(*w);
    EXPECT_TRUE(r->calls.empty());
    EXPECT_TRUE(w.log.contains("Scene event not run: the world has no scene manager"));
}

} // namespace
} // namespace rr
