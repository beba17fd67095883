// The small followers: the stand-alone car camera, the flat marker and the compass needle.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/camera/CarCamera.h"
#include "game/camera/FollowScript.h"
#include "game/camera/TakeRotationFrom.h"
#include "tests/game/camera/CameraRig.h"

namespace rr {
namespace {

using test::CameraRig;
using test::expectNear;

// A car camera on its own object trailing the rig's floating bike body.
struct CarCameraRig : CameraRig {
    // These initialisers run top to bottom after the CameraRig base is built, so `world` is ready
    // for the first, and the object exists before the two components are added to it. Keep this
    // order when adding members.
    GameObject& carCamObject = world->createObject("CarCamera");
    CarCamera* carCamera = carCamObject.addComponent<CarCamera>();
    Camera* lens = carCamObject.addComponent<Camera>();

    CarCameraRig() {
        camera->setEnabled(false);  // only the car camera moves anything here
        carCamera->target = Ref<Transform>(&bike.transform());
        carCamera->ignoreLayers = 0;  // every layer blocks its view
        // Standing at z = 10 leaves room for a wall whose near face is at z = 0: that is closer
        // than the 17 m or so the camera trails at, so the wall gets in its way.
        bike.transform().setPosition({0, 0, 10});
    }
};

// A body at rest has no direction of travel to trail along, so the camera is expected right on the
// pivot, 1 m above the body. From there the look direction has no length; the rotation must stay
// as it was instead of turning into NaN. The field of view is 55, the value at zero speed.
TEST(CarCamera, BehindABodyAtRestItSitsAtThePivotAndKeepsAFiniteRotation) {
    CarCameraRig rig;
    const Quat before = rig.carCamObject.transform().rotation();
    rig.frames(10);
    expectNear(rig.carCamObject.transform().position(), {0, 1, 10});
    EXPECT_LT(angleBetween(rig.carCamObject.transform().rotation(), before), 1e-3f);
    EXPECT_FLOAT_EQ(rig.lens->fieldOfView, 55);
}

// The expected values come from the speed read after the run. At about 14.14 m/s, s is 0.202, so
// the camera trails by 17.5 - 0.202 = 17.3 m and the view opens to 55 + 3.4 = 58.4 degrees.
TEST(CarCamera, TrailsAMovingBodyAlongItsHorizontalDirectionAndLooksAtThePivot) {
    CarCameraRig rig;
    // 14 m/s along +Z, also climbing: the climb widens the view but does not lift the camera.
    rig.body->setVelocity({0, 2, 14});
    rig.frames(60);
    // The full speed, climb included, sets the distance and the field of view; only the direction
    // to trail along is flattened, which is why the expected camera height is the pivot's own.
    const float speed = glm::length(rig.body->velocity());
    const float s = speed / 70;
    const float dist = 17.5f - 1.0f * s;
    const Vec3 pivot = rig.bike.transform().position() + Vec3(0, 1, 0);
    expectNear(rig.carCamObject.transform().position(), {pivot.x, pivot.y, pivot.z - dist}, 0.05f);
    EXPECT_NEAR(rig.lens->fieldOfView, 55 + 17 * s, 0.01f);
    const Vec3 toPivot = glm::normalize(pivot - rig.carCamObject.transform().position());
    expectNear(rig.carCamObject.transform().forward(), toPivot, 1e-3f);
}

// With frames of 1/60 s the body covers about 7 m, from z = 10 to 17. Trailing freely by 17.3 m
// would put the camera near z = -0.3, inside the wall, and the 0.05 tolerance is tight enough to
// tell that from being held at the face.
TEST(CarCamera, AWallBehindTheBodyHoldsTheCameraAtTheWall) {
    CarCameraRig rig;
    test::wall(*rig.world, {0, 1, -1}, {10, 10, 2}, 0);  // near face at z = 0
    rig.body->setVelocity({0, 0, 14});
    rig.frames(30);
    EXPECT_NEAR(rig.carCamObject.transform().position().z, 0, 0.05f);
}

TEST(CarCamera, WithEveryLayerIgnoredTheWallIsNeverHit) {
    CarCameraRig rig;
    // -1 has every bit of the mask set, so no layer is left for the view check to hit.
    rig.carCamera->ignoreLayers = -1;
    // Starting 5 m nearer than the rig's default makes the free position clear: about 5 + 7 - 17.3
    // = -5.3, beyond the wall's far face at z = -2.
    rig.bike.transform().setPosition({0, 0, 5});
    test::wall(*rig.world, {0, 1, -1}, {10, 10, 2}, 0);
    rig.body->setVelocity({0, 0, 14});
    rig.frames(30);
    EXPECT_LT(rig.carCamObject.transform().position().z, -5);  // well beyond the wall's far face
}

// ---- FollowScript --------------------------------------------------------------------------

struct MarkerCase {
    // The stored bike number and the flag handed to followObject together pick the row; `scale` is
    // the size expected for that pair.
    int vehicle;
    bool trailer;
    Vec3 scale;
};

class FollowScriptSize : public ::testing::TestWithParam<MarkerCase> {};

// No frame runs between followObject and the check, so the size has to be set inside the call. The
// bike number is stored before the marker is even created, so it is there whenever the marker
// reads it.
TEST_P(FollowScriptSize, TakesTheSizeOfTheSelectedBike) {
    const MarkerCase c = GetParam();
    test::TestWorld w;
    w.prefs.setInt("SelectedVehicle", c.vehicle);
    GameObject& target = w->createObject("Bike");
    auto* marker = w->createObject("Marker").addComponent<FollowScript>();
    marker->followObject(&target.transform(), c.trailer);
    EXPECT_EQ(marker->transform().localScale(), c.scale);
    EXPECT_FALSE(w.log.contains("Error"));
}

// The flag matters per bike and not in one direction: for bike 1 it widens the marker from 7 to
// 15, for bike 2 it narrows it from 15 to 10. Scales are compared exactly, so a thickness of
// 0.000001 does not pass for 0.0000001.
INSTANTIATE_TEST_SUITE_P(Table, FollowScriptSize,
                         ::testing::Values(MarkerCase{0, false, {10, 0.000001f, 4.4f}},
                                           MarkerCase{1, false, {7, 0.000001f, 4}},
                                           MarkerCase{1, true, {15, 0.000001f, 4}},
                                           MarkerCase{2, false, {15, 0.0000001f, 5.5f}},
                                           MarkerCase{2, true, {10, 0.0000001f, 4}},
                                           MarkerCase{5, true, {10, 0.0000001f, 5}},
                                           MarkerCase{7, false, {9, 0.000001f, 4}}));

// -1 and 8 are the numbers just outside 0 to 7. The bad number must cost only the size, which
// stays at the default of 1: position and heading are still taken over, with the marker a quarter
// turn on from the target, 30 + 90 = 120 degrees.
TEST(FollowScript, AStoredBikeOutsideTheTableLogsErrorKeepsTheSizeAndStillFollows) {
    for (int vehicle : {-1, 8}) {
        test::TestWorld w;
        w.prefs.setInt("SelectedVehicle", vehicle);
        GameObject& target = w->createObject("Bike");
        target.transform().setPositionAndRotation({3, 0, 4}, fromEuler({0, 30, 0}));
        auto* marker = w->createObject("Marker").addComponent<FollowScript>();
        marker->followObject(&target.transform(), false);
        w.frames(1);
        EXPECT_TRUE(w.log.contains("Error")) << vehicle;
        EXPECT_EQ(marker->transform().localScale(), Vec3(1, 1, 1)) << vehicle;
        expectNear(marker->transform().position(), {3, 0, 4});
        EXPECT_NEAR(marker->transform().eulerAngles().y, 120, 1e-3f);
    }
}

TEST(FollowScript, CopiesPositionAndHeadingButNeitherPitchNorRoll) {
    test::TestWorld w;
    GameObject& target = w->createObject("Bike");
    auto* marker = w->createObject("Marker").addComponent<FollowScript>();
    // Setting the reference directly bypasses followObject, so this covers the following alone,
    // without any choice of size.
    marker->followTransform = Ref<Transform>(&target.transform());
    target.transform().setPositionAndRotation({1, 2, 3}, fromEuler({15, 300, 25}));
    w.frames(1);
    expectNear(marker->transform().position(), {1, 2, 3});
    const Vec3 e = marker->transform().eulerAngles();
    EXPECT_NEAR(e.x, 0, 1e-3f);
    EXPECT_NEAR(e.z, 0, 1e-3f);
    // The quarter turn can pass the full circle, as here: 300 + 90 = 390, which is 30 once
    // wrapped. Without wrapping, the comparison would be a whole turn out.
    EXPECT_NEAR(e.y, wrapDegrees(target.transform().eulerAngles().y + 90), 1e-3f);
}

// ---- TakeRotationFrom ----------------------------------------------------------------------

TEST(TakeRotationFrom, ASourceTurned90DegreesRightRollsTheNeedleMinus90AboutItsDepthAxis) {
    test::TestWorld w;
    GameObject& source = w->createObject("Bike");
    source.transform().setLocalEulerAngles({0, 90, 0});
    auto* needle = w->createObject("Needle").addComponent<TakeRotationFrom>();
    needle->RotationSnatcher = Ref<Transform>(&source.transform());
    w.frames(1);
    // The target angle is compared with its sign, as -90 and not 270; the rotation check after it
    // would accept either, since both are the same orientation.
    EXPECT_NEAR(needle->_targetRotation.z, -90, 1e-3f);
    EXPECT_LT(angleBetween(needle->transform().rotation(), fromEuler({0, 0, -90})), 1e-2f);
    // Its depth axis stays put; its up turns to the side.
    expectNear(needle->transform().forward(), {0, 0, 1});
    // The absolute value only shows that the needle lies sideways. Which side is settled by the
    // rotation check above.
    EXPECT_NEAR(std::abs(needle->transform().up().x), 1, 1e-3f);
}

} // namespace
} // namespace rr
