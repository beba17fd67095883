// The physics types in scene files: every field loads, copies keep them, bad values are
// reported with their place.
#include "engine/physics/CharacterController.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/register.h"
#include "engine/scene/SceneLoader.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace rr::test {
namespace {

// Scene text is parsed and loaded into the fixture's world, and the tests then check the
// components' values or the exact error messages. The fixture's constructor fills the registry,
// which has to happen before `load` is called; the loader and the world's component copier both
// use that registry. Template lookups go to a source that answers Missing each time, so the scenes
// here have to spell out their objects in full. `load` returns the errors as strings, and an empty
// list means success.
struct NoTemplates : TemplateSource {
    TemplateStatus resolve(const std::string&, GameObject*&, std::vector<SceneError>&) override {
        return TemplateStatus::Missing;
    }
};

class PhysicsSceneTest : public PhysicsTest {
protected:
    PhysicsSceneTest() {
        registerPhysicsTypes(registry);
        // Lets `instantiate` copy components through the same registry that loads them.
        w->setComponentCopier(&registry);
    }
    // Text that doesn't parse returns the parser's errors and leaves the world alone. Otherwise
    // the loader's errors replace the parser's list. "level.json" is only the label that starts
    // each message; no file is read.
    std::vector<std::string> load(std::string_view text) {
        std::vector<SceneError> errors;
        auto doc = parseSceneJson("level.json", text, errors);
        if (doc) errors = SceneLoader(registry, templates).load(*w, "level.json", *doc, FileKind::Scene).errors;
        std::vector<std::string> out;
        for (const SceneError& e : errors) out.push_back(e.toString());
        return out;
    }
    Registry registry;
    NoTemplates templates;
};

TEST_F(PhysicsSceneTest, EveryTypeAndFieldLoads) {
    const auto errors = load(R"({"objects": [
        {"id": 1, "name": "ground", "components": [
            {"type": "MeshCollider", "shape": "curvedRamp",
             "shapeParams": {"radius": 8, "angle": 60, "width": 3, "thickness": 0.5, "segments": 12},
             "friction": 0.8, "bounciness": 0.1, "center": [0, 0, 1], "isTrigger": false}]},
        {"id": 2, "name": "crate", "position": [0, 5, 2], "components": [
            {"type": "Rigidbody", "mass": 3, "drag": 0.1, "angularDrag": 0.2, "isKinematic": false,
             "useGravity": true, "constraints": 16},
            {"type": "BoxCollider", "size": [1, 2, 1]},
            {"type": "SphereCollider", "radius": 0.7, "isTrigger": true},
            {"type": "CapsuleCollider", "radius": 0.2, "height": 3, "direction": 2}],
         "children": [{"id": 3, "name": "wheel", "components": [
            {"type": "WheelCollider", "radius": 0.35, "suspensionDistance": 0.2, "spring": 20000, "damper": 2000,
             "targetPosition": 0.4, "center": [0, 0.1, 0], "mass": 15, "motorTorque": 0, "brakeTorque": 10,
             "steerAngle": 5, "forwardFriction": {"extremumSlip": 0.3, "stiffness": 2},
             "sidewaysFriction": {"asymptoteValue": 0.6}}]}]},
        {"id": 4, "name": "walker", "position": [10, 1, 0], "components": [
            {"type": "CharacterController", "radius": 0.3, "height": 1.8, "slopeLimit": 40, "stepOffset": 0.25}]}
    ]})");
    // The streamed message is evaluated only when the assertion fails, so `front()` isn't called
    // on an empty list.
    ASSERT_TRUE(errors.empty()) << errors.front();
    GameObject* crate = w->find("crate");
    ASSERT_TRUE(crate);
    auto* rb = crate->getComponent<Rigidbody>();
    EXPECT_EQ(rb->mass(), 3);
    // The scene gives the constraints as the plain number 16, which has to match this flag.
    EXPECT_EQ(rb->constraints(), kFreezeRotationX);
    EXPECT_EQ(crate->getComponent<BoxCollider>()->size(), Vec3(1, 2, 1));
    EXPECT_EQ(crate->getComponent<CapsuleCollider>()->direction(), 2);
    EXPECT_TRUE(crate->getComponent<SphereCollider>()->isTrigger());
    auto* ramp = w->find("ground")->getComponent<MeshCollider>();
    EXPECT_EQ(ramp->shape(), ShapeKind::CurvedRamp);
    EXPECT_EQ(ramp->shapeParams().segments, 12);
    EXPECT_EQ(ramp->friction(), 0.8f);
    auto* wheel = w->find("wheel")->getComponent<WheelCollider>();
    // The scene names only `extremumSlip` and `stiffness` for this curve; `extremumValue` below is
    // left out on purpose.
    EXPECT_EQ(wheel->forwardFriction.extremumSlip, 0.3f);
    EXPECT_EQ(wheel->forwardFriction.extremumValue, 1) << "unnamed curve values keep their defaults";
    EXPECT_EQ(wheel->sidewaysFriction.asymptoteValue, 0.6f);
    // The wheel's object has no Rigidbody, so the wheel has to find the one on its parent, the
    // crate.
    EXPECT_EQ(wheel->attachedRigidbody(), rb);
    EXPECT_EQ(w->find("walker")->getComponent<CharacterController>()->stepOffset(), 0.25f);

    // A copy is a working body of its own with the same values.
    GameObject* copy = w->instantiate(*crate, Vec3(30, 5, 0), kIdentity);
    ASSERT_TRUE(copy);
    auto* copied = copy->getComponent<Rigidbody>();
    EXPECT_EQ(copied->mass(), 3);
    EXPECT_EQ(copy->getComponent<BoxCollider>()->size(), Vec3(1, 2, 1));
    // Half a second of free fall is about 1.2 m, which takes the copy from y = 5 to well below
    // 4.5. At x = 30 it is far from the crate and the ramp.
    steps(30);
    EXPECT_LT(copy->transform().position().y, 4.5f);
    EXPECT_NE(copied->velocity(), Vec3(0));
}

TEST_F(PhysicsSceneTest, BadValuesAreReportedWithTheirPlace) {
    const auto errors = load(R"({"objects": [
        {"id": 1, "components": [{"type": "MeshCollider", "shape": "cubes", "shapeParams": {"radius": "big", "sides": 3}}]},
        {"id": 2, "components": [{"type": "WheelCollider", "forwardFriction": {"grip": 1}, "sidewaysFriction": 2}]}
    ]})");
    // Places are paths with zero-based indexes, not ids: the object with id 1 is /objects/0. The
    // comparison also fixes the order, in which the unknown field `sides` comes before the bad
    // `radius` although the text has them the other way round.
    const std::vector<std::string> expected = {
        "level.json:/objects/0/components/0/shape: expected a shape name (cube, sphere, cylinder, capsule, plane, "
        "wedge, curvedRamp or loop), found a string",
        R"(level.json:/objects/0/components/0/shapeParams/sides: unknown field "sides")",
        "level.json:/objects/0/components/0/shapeParams/radius: expected a number, found a string",
        R"(level.json:/objects/1/components/0/forwardFriction/grip: unknown field "grip")",
        "level.json:/objects/1/components/0/sidewaysFriction: expected a friction curve object, found 2",
    };
    EXPECT_EQ(errors, expected);
    // One bad value is enough to keep the scene out: no object is left in the world, not even one
    // without components at fault.
    EXPECT_TRUE(w->objects().empty());
}

} // namespace
} // namespace rr::test
