// The chase camera: its views and the switch through them, the dashboard shown in the second
// fixed view, the field of view that follows the speed, the smoothed yaw, the line of sight
// and the view during a flip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/DrawnPose.h"
#include "engine/core/Transform.h"
#include "game/camera/CameraSetPlayer.h"
#include "kit/input/VirtualButton.h"
#include "tests/game/camera/CameraRig.h"

namespace rr {
namespace {

using test::CameraRig;
using test::expectNear;

constexpr float kTolerance = 1e-3f;

// The bike's three fixed views and its dashboard, as a bike template carries them.
struct BikeWithViews : CameraRig {
    GameObject* views[3];
    GameObject& needle = world->createObject("Needle");
    GameObject& speedText = world->createObject("Speed");

    BikeWithViews() {
        const Vec3 at[3] = {{0, 2, -3}, {0, 1.2f, 0.2f}, {3, 1, 0}};
        auto* set = bike.addComponent<CameraSetPlayer>();
        for (int i = 0; i < 3; ++i) {
            views[i] = &world->createObject("View" + std::to_string(i + 1), &bike.transform());
            views[i]->transform().setLocalPosition(at[i]);
            views[i]->transform().setLocalEulerAngles({10.0f * i, 0, 0});
            camera->cameraSwitchView.emplace_back(&views[i]->transform());
        }
        set->View1 = Ref<Transform>(&views[0]->transform());
        set->Hneedle = Ref<GameObject>(&needle);
        set->Hspeed = Ref<GameObject>(&speedText);
        bike.transform().setPosition({5, 0, 7});
    }
};

TEST(BikeCameraViews, FourSwitchesComeBackToTheChaseViewAndOnlyTheSecondViewShowsTheDashboard) {
    BikeWithViews rig;
    rig.frames(1);
    struct Step {
        int view;
        bool hud;
    };
    const Step steps[] = {{1, false}, {2, true}, {3, false}, {0, false}};
    for (const Step& s : steps) {
        rig.camera->CameraSwitch();
        rig.frames(1);
        EXPECT_EQ(rig.camera->Switch, s.view);
        EXPECT_EQ(BikeCamera::shared(*rig.world).HudFlag, s.hud) << "view " << s.view;
        EXPECT_EQ(rig.needle.activeSelf(), s.hud) << "view " << s.view;
        EXPECT_EQ(rig.speedText.activeSelf(), s.hud) << "view " << s.view;
        if (s.view > 0)
            expectNear(rig.cameraObject.transform().position(), rig.views[s.view - 1]->transform().position());
        else
            EXPECT_NEAR(glm::distance(rig.cameraObject.transform().position(), rig.pivot()), rig.camera->distance, kTolerance);
    }
}

// Drawn between physics steps (a windowed run), the bike is followed where it is drawn, so
// the view does not jitter against it; the transform keeps the pose of the last step.
TEST(BikeCameraViews, TheChaseAndTheFixedViewsFollowTheBikeWhereItIsDrawn) {
    BikeWithViews rig;
    rig.physics->setInterpolates(true);
    rig.camera->lookAhead = 0;  // the plain chase geometry: straight behind the drawn pivot
    float apart = 0;  // how far the drawn bike got from its transform
    for (int i = 0; i < 30; ++i) {
        rig.rideAt(72);
        const Vec3 drawnPivot = drawnPose(rig.bike.transform()).position + Vec3(0, rig.camera->height, 0);
        EXPECT_NEAR(glm::distance(rig.cameraObject.transform().position(), drawnPivot), rig.camera->distance, kTolerance);
        apart = std::max(apart, glm::distance(drawnPivot, rig.pivot()));
    }
    EXPECT_GT(apart, 0.05f) << "the drawn bike runs behind its last step";
    rig.camera->ChangeCameratoSideView();
    for (int i = 0; i < 5; ++i) {
        rig.rideAt(72);
        expectNear(rig.cameraObject.transform().position(), drawnPose(rig.views[0]->transform()).position);
    }
}

TEST(BikeCameraViews, TheChangeCameraButtonSwitchesLikeCameraSwitch) {
    BikeWithViews rig;
    auto* button = rig.world->createObject("CameraButton").addComponent<VirtualButton>();
    button->buttonName = "changeCameraKey";
    button->key = "V";
    rig.frames(1);
    rig.input.pressKey(Key::V);
    rig.frames(1);
    EXPECT_EQ(rig.camera->Switch, 1);
    rig.frames(3);  // a press counts once, not every frame it is held
    EXPECT_EQ(rig.camera->Switch, 1);
}

TEST(BikeCameraViews, AFixedViewTurnsTheCameraTowardsTheViewRotationOverFrames) {
    BikeWithViews rig;
    rig.camera->ChangeCameratoSideView();
    rig.views[0]->transform().setLocalEulerAngles({0, 90, 0});
    rig.frames(1);
    const float first = angleBetween(rig.cameraObject.transform().rotation(), rig.views[0]->transform().rotation());
    EXPECT_GT(first, 1.0f);  // one frame turns only part of the way
    rig.frames(120);
    EXPECT_LT(angleBetween(rig.cameraObject.transform().rotation(), rig.views[0]->transform().rotation()), 0.1f);
}

TEST(BikeCameraViews, AViewTheSceneLeftEmptyKeepsTheCameraWhereItIs) {
    CameraRig rig;
    rig.camera->cameraSwitchView.resize(3);  // three empty elements
    rig.cameraObject.transform().setPosition({1, 2, 3});
    rig.camera->Switch = 2;
    rig.frames(2);
    expectNear(rig.cameraObject.transform().position(), {1, 2, 3});
    EXPECT_TRUE(BikeCamera::shared(*rig.world).HudFlag);
    rig.camera->Switch = 7;  // past the list: still no crash, and no move
    rig.frames(1);
    expectNear(rig.cameraObject.transform().position(), {1, 2, 3});
}

TEST(BikeCameraViews, ChangeTargetFollowsTheNewObjectFromFurtherBack) {
    CameraRig rig;
    GameObject& glider = rig.world->createObject("Glider");
    glider.transform().setPosition({0, 10, 50});
    rig.camera->ChangeTarget(&glider);
    rig.frames(1);
    EXPECT_TRUE(rig.camera->isGlider);
    EXPECT_FLOAT_EQ(rig.camera->distance, 8);
    EXPECT_FLOAT_EQ(rig.camera->height, 0.5f);
    EXPECT_NEAR(glm::distance(rig.cameraObject.transform().position(), Vec3(0, 10.5f, 50)), 8, kTolerance);
    rig.camera->ChangeTarget(nullptr);  // an empty argument from the scene leaves the target alone
    EXPECT_EQ(rig.camera->target.get(), &glider.transform());
}

// ---- field of view ---------------------------------------------------------------------------

struct FovCase {
    int mode;
    float kmh;
    float fieldOfView;
};

class BikeCameraFieldOfView : public ::testing::TestWithParam<FovCase> {};

TEST_P(BikeCameraFieldOfView, FollowsTheSpeedOnlyInCareerAndExpert) {
    const FovCase c = GetParam();
    CameraRig rig(c.mode);
    rig.vcam->fieldOfView = 45;  // what the scene set
    for (int i = 0; i < 3; ++i) rig.rideAt(c.kmh);
    EXPECT_NEAR(rig.vcam->fieldOfView, c.fieldOfView, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Modes, BikeCameraFieldOfView,
                         ::testing::Values(FovCase{0, 0, 60}, FovCase{0, 200, 80}, FovCase{1, 150, 75},
                                           FovCase{1, 400, 90}, FovCase{2, 200, 45}, FovCase{3, 200, 45},
                                           FovCase{4, 0, 45}));

TEST(BikeCameraFieldOfViewGlider, AfterChangeTargetTheSpeedNoLongerSetsTheView) {
    CameraRig rig(0);
    rig.rideAt(200);
    GameObject& glider = rig.world->createObject("Glider");
    rig.camera->ChangeTarget(&glider);
    rig.vcam->fieldOfView = 50;
    rig.rideAt(300);
    EXPECT_FLOAT_EQ(rig.vcam->fieldOfView, 50);
}

// ---- the chase view ------------------------------------------------------------------------

TEST(BikeCameraChase, StandsBehindAndAboveTheBikeLookingDownByAngle) {
    CameraRig rig;
    rig.bike.transform().setEulerAngles({0, 90, 0});  // facing +X
    rig.cameraObject.transform().setEulerAngles({0, 90, 0});
    rig.frames(1);
    const Vec3 back = fromEuler({20, 90, 0}) * Vec3(0, 0, -1);
    expectNear(rig.cameraObject.transform().position(), rig.pivot() + back * 5.0f);
    EXPECT_LT(rig.cameraObject.transform().position().x, 0);  // behind a bike facing +X
    EXPECT_GT(rig.cameraObject.transform().position().y, rig.pivot().y);  // looking down on it
    EXPECT_NEAR(rig.cameraObject.transform().eulerAngles().x, 20, kTolerance);
}

TEST(BikeCameraChase, TheYawTurnsTheShortWayRoundAndSettlesWithoutOvershoot) {
    CameraRig rig;
    rig.cameraObject.transform().setEulerAngles({0, 350, 0});
    rig.bike.transform().setEulerAngles({0, 10, 0});
    float previous = 350;
    for (int i = 0; i < 180; ++i) {
        rig.frames(1);
        // Unwrapped onto 350 ... 370: the camera never swings back through 180.
        float yaw = rig.cameraYaw();
        if (yaw < 180) yaw += 360;
        EXPECT_GE(yaw, previous - 1e-3f) << "frame " << i;
        EXPECT_LE(yaw, 370 + 1e-3f) << "frame " << i;
        previous = yaw;
    }
    EXPECT_NEAR(rig.cameraYaw(), 10, 0.01f);
    EXPECT_NEAR(rig.camera->yVelocity, 0, 0.01f);
}

TEST(BikeCameraChase, AfterOneFrameTheYawHasMovedPartOfTheWay) {
    CameraRig rig;
    rig.bike.transform().setEulerAngles({0, 90, 0});
    rig.frames(1);
    EXPECT_GT(rig.cameraYaw(), 0.5f);
    EXPECT_LT(rig.cameraYaw(), 45);
    EXPECT_GT(rig.camera->yVelocity, 0);
}

TEST(BikeCameraChase, DuringAFlipTheCameraKeepsItsRotationAndStaysBehindThePivotAlongIt) {
    CameraRig rig;
    rig.frames(1);
    rig.camera->isInFlip = true;
    const Quat held = fromEuler({35, 40, 0});
    rig.cameraObject.transform().setRotation(held);
    for (int i = 0; i < 30; ++i) {
        rig.bike.transform().rotate(Vec3(1, 0, 0), 12.0f);  // the bike goes round in a flip
        rig.bike.transform().translate(Vec3(0, 0.05f, 0.2f), Space::World);
        rig.frames(1);
        EXPECT_LT(angleBetween(rig.cameraObject.transform().rotation(), held), 0.01f) << "frame " << i;
        expectNear(rig.cameraObject.transform().position(), rig.pivot() + held * Vec3(0, 0, -5));
    }
    rig.camera->isInFlip = false;
    rig.bike.transform().setRotation(kIdentity);
    rig.frames(1);
    EXPECT_NEAR(rig.cameraObject.transform().eulerAngles().x, 20, kTolerance);
}

// ---- line of sight -------------------------------------------------------------------------

struct SightCase {
    const char* name;
    int mask;
    bool ignore;
    float expected;  // camera distance from the pivot
};

class BikeCameraLineOfSight : public ::testing::TestWithParam<SightCase> {};

TEST_P(BikeCameraLineOfSight, AWallOnAMaskedLayerBringsTheCameraInFrontOfIt) {
    const SightCase c = GetParam();
    CameraRig rig;
    // Facing +Z with the camera's yaw already there: the back line runs towards -Z and
    // crosses a wall whose near face is 2 m behind the pivot along it.
    test::wall(*rig.world, {0, 0, -2.5f}, {10, 10, 1}, 8);
    rig.camera->lineOfSightMask = c.mask;
    rig.camera->ignoreChangeDisWithCollision = c.ignore;
    rig.frames(2);
    const Vec3 back = fromEuler({20, 0, 0}) * Vec3(0, 0, -1);
    const float alongWall = 2.0f / -back.z;  // distance along the back line to the wall's face
    const float expected = c.expected < 0 ? alongWall : c.expected;
    EXPECT_NEAR(glm::distance(rig.cameraObject.transform().position(), rig.pivot()), expected, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Cases, BikeCameraLineOfSight,
                         ::testing::Values(SightCase{"wall", 1 << 8, false, -1},
                                           SightCase{"defaultMask", 0, false, 5},
                                           SightCase{"otherLayer", 1 << 3, false, 5},
                                           SightCase{"ignored", 1 << 8, true, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BikeCameraLineOfSightBike, TheBikeOnAnUnmaskedLayerNeverPullsTheCameraIn) {
    CameraRig rig;
    rig.camera->lineOfSightMask = ~(1 << 9);  // every layer but the bike's
    rig.frames(2);
    EXPECT_NEAR(glm::distance(rig.cameraObject.transform().position(), rig.pivot()), 5, 0.02f);
}

} // namespace
} // namespace rr

namespace rr {
namespace {

using test::CameraRig;

TEST(BikeCameraLead, AtSpeedThePivotRunsAheadOfTheBikeAndComesBackAtRest) {
    CameraRig rig;
    rig.camera->lookAhead = 2;
    for (int i = 0; i < 180; ++i) rig.rideAt(100);
    const Vec3 ahead = rig.pivot() + rig.bike.transform().forward() * 2.0f;
    // The camera stands `distance` behind the point ahead, not behind the bike.
    EXPECT_NEAR(glm::distance(rig.cameraObject.transform().position(), ahead), rig.camera->distance, 0.05f);
    for (int i = 0; i < 180; ++i) rig.rideAt(0);
    EXPECT_NEAR(glm::distance(rig.cameraObject.transform().position(), rig.pivot()), rig.camera->distance, 0.05f);
}

} // namespace
} // namespace rr
