// Every kind of field value, read from a scene file, and the JSON form readField gives back.
#include <gtest/gtest.h>

#include "tests/engine/scene/SceneFixture.h"

namespace rr {
namespace {

using nlohmann::json;

// For vectors that have been through a rotation, where rounding rules out an exact comparison.
void expectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(FieldKinds, EveryKindReadsFromTheFile) {
    test::SceneFixture f;
    ASSERT_TRUE(f.scenes.loadSceneNow(2));
    // The component sits on object 1, the `holder` below, and most of its references point to
    // object 2, `other`.
    auto& k = f.component<test::AllKinds>(1);
    GameObject* other = f.scenes.findById(2);
    GameObject* holder = f.scenes.findById(1);

    EXPECT_TRUE(k.flag);
    EXPECT_EQ(k.count, -7);
    EXPECT_FLOAT_EQ(k.ratio, 0.1f);
    EXPECT_EQ(k.label, "hello");
    EXPECT_EQ(k.v2, Vec2(1, 2));
    EXPECT_EQ(k.v3, Vec3(1, 2.2f, 3));
    EXPECT_EQ(k.v4, Vec4(1, 2, 3, 4));
    // A quarter turn about +Y takes forward to the right.
    expectNear(k.turn * axis::forward, axis::right);
    EXPECT_EQ(k.tint, (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(k.mode, test::Mode::Fly);
    EXPECT_EQ(k.object.get(), other);
    // The references to a component are compared by address: they must lead to the very parts that
    // object 2 owns, not to equal copies.
    EXPECT_EQ(k.place.get(), &other->transform());
    EXPECT_EQ(k.mover.get(), other->getComponent<test::Mover>());
    GameObject* bike = f.scenes.loadTemplate("bikes/bike.json");
    ASSERT_NE(bike, nullptr);
    // Asking for the template again must give the same object that the field refers to, so it is
    // loaded once and shared.
    EXPECT_EQ(k.spawn.get(), bike);
    EXPECT_TRUE(bike->isTemplate());
    EXPECT_EQ(k.numbers, (std::vector<int>{3, 1, 2}));
    ASSERT_EQ(k.objects.size(), 3u);
    EXPECT_EQ(k.objects[0].get(), other);
    // A null in the file keeps its place in the list, so the entry after it stays at index 2.
    EXPECT_FALSE(k.objects[1]);
    EXPECT_EQ(k.objects[2].get(), holder);
    // An assert, because the lines below index up to calls[5].
    ASSERT_EQ(k.onHit.calls.size(), 6u);
    EXPECT_EQ(k.onHit.calls[0].target.get(), other);
    EXPECT_EQ(k.onHit.calls[0].type, "Receiver");
    EXPECT_EQ(k.onHit.calls[0].method, "setInt");
    EXPECT_EQ(k.onHit.calls[0].arg, SceneArg(3));
    EXPECT_EQ(k.onHit.calls[1].arg, SceneArg(1.5f));
    EXPECT_EQ(k.onHit.calls[4].arg, SceneArg(Ref<GameObject>(holder)));
    // A call written without an argument holds an empty SceneArg.
    EXPECT_EQ(k.onHit.calls[5].arg, SceneArg());

    // Runs the calls for real: the Receiver on object 2 must note all six in the order of the
    // file, each with its own type of argument.
    k.onHit.invoke(*f.w);
    EXPECT_EQ(f.component<test::Receiver>(2).calls,
              (std::vector<std::string>{"int 3", "float 1.500000", "bool true", "text go", "object Holder", "ping"}));
}

TEST(FieldKinds, ReadFieldGivesTheJsonForm) {
    test::SceneFixture f;
    ASSERT_TRUE(f.scenes.loadSceneNow(2));
    auto& k = f.component<test::AllKinds>(1);
    // A field that can't be read shows up as "(none)", so a failed comparison prints something
    // readable instead of throwing.
    auto read = [&](const char* field) { return f.registry.readField(k, field).value_or(json("(none)")); };
    EXPECT_EQ(read("flag"), json(true));
    EXPECT_EQ(read("count"), json(-7));
    EXPECT_EQ(read("ratio"), json(0.1));  // the decimal the file wrote, not the float's binary expansion
    EXPECT_EQ(read("label"), json("hello"));
    EXPECT_EQ(read("v3"), json({1.0, 2.2, 3.0}));
    EXPECT_EQ(read("tint"), json({1.0, 0.5, 0.0, 1.0}));
    const json turn = read("turn");
    // Rotations are given back as three angles in degrees rather than the quaternion's four
    // numbers; the size is checked before turn[1] is used.
    ASSERT_EQ(turn.size(), 3u);
    EXPECT_NEAR(turn[1].get<double>(), 90.0, 1e-3);
    EXPECT_EQ(read("mode"), json(2));
    EXPECT_EQ(read("object"), json("Other"));
    EXPECT_EQ(read("place"), json("Other"));
    EXPECT_EQ(read("mover"), json("Other"));
    EXPECT_EQ(read("spawn"), json("Bike"));
    EXPECT_EQ(read("numbers"), json({3, 1, 2}));
    EXPECT_EQ(read("objects"), json({"Other", nullptr, "Holder"}));
    // A list of pairs that each begin with a string becomes a JSON object in this library, not an
    // array.
    EXPECT_EQ(read("onHit")[0], json({{"target", "Other"}, {"type", "Receiver"}, {"method", "setInt"}, {"arg", 3}}));
    // Without an argument the "arg" key is left out altogether rather than set to null.
    EXPECT_EQ(read("onHit")[5], json({{"target", "Other"}, {"type", "Receiver"}, {"method", "ping"}}));
    // An unknown field gives no value at all, which differs from the JSON null of an empty
    // reference below.
    EXPECT_EQ(f.registry.readField(k, "nothing"), std::nullopt);

    // A reference reads null once its target is gone.
    f.w->destroy(*f.scenes.findById(2));
    // A frame is run after destroy so that the object is really gone before the field is read.
    f.w.frames(1);
    EXPECT_EQ(read("object"), json(nullptr));
}

TEST(FieldKinds, ObjectValuesAndDefaults) {
    test::SceneFixture f;
    ASSERT_TRUE(f.scenes.loadSceneNow(0));
    GameObject* runner = f.scenes.findById(3);
    GameObject* hidden = f.scenes.findById(5);
    GameObject* local = f.scenes.findById(2);
    // The pointers are used freely below, so a missing object must end the test here.
    ASSERT_TRUE(runner && hidden && local);
    EXPECT_EQ(runner->tag(), "Untagged");
    EXPECT_EQ(local->tag(), "Finish");
    EXPECT_EQ(local->layer(), 4);
    EXPECT_EQ(runner->transform().localPosition(), Vec3(1, 2, 3));
    // The angles are worked back from the stored rotation, so they are compared with a tolerance,
    // unlike the position and the scale.
    expectNear(runner->transform().localEulerAngles(), {0, 90, 0});
    EXPECT_EQ(runner->transform().localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(hidden->transform().parent(), &runner->transform());
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_FALSE(hidden->getComponent<test::Mover>()->enabled());
    EXPECT_EQ(hidden->getComponent<test::Mover>()->typeName(), "Mover");
    // The object remembers the number its scene was loaded by.
    EXPECT_EQ(runner->scene(), 0);
}

TEST(FieldKinds, DerivedTypesTakeOverTheirBasesDeclarations) {
    test::SceneFixture f;
    ASSERT_TRUE(f.scenes.loadSceneNow(2));
    auto& truck = f.component<test::Truck>(3);
    // "axles" is the Truck's name for the inherited member "wheels".
    EXPECT_EQ(truck.wheels, 3);
    // The base's own name still reads the same member through the derived type.
    EXPECT_EQ(f.registry.readField(truck, "wheels"), nlohmann::json(3));
    EXPECT_FLOAT_EQ(truck.load, 1.5f);
    std::string error;
    EXPECT_TRUE(f.registry.call(truck, "honk", {}, &error));
    EXPECT_TRUE(f.registry.call(truck, "horn", {}, &error));
    // Both names must have reached the same truck: one honk from each call makes two.
    EXPECT_EQ(truck.honks, 2);
}

} // namespace
} // namespace rr
