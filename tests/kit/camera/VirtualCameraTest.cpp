// Virtual cameras drive the main camera only while enabled and live: the highest priority
// wins, the last enabled among equals.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Renderables.h"
#include "kit/camera/VirtualCamera.h"
#include "tests/support/TestWorld.h"

namespace rr {
namespace {

// Places virtual cameras in a world with one camera tagged MainCamera, then checks which of them
// is live and when its pose and field of view reach the main camera. The tests change priority,
// enabled state or activity, run a frame and read the main camera back. The choice of live camera
// is also read directly through VirtualCamera::live, with no frame in between. The last test runs
// the draw hooks by hand, because a frame alone leaves the main camera with the pose taken in
// lateUpdate.
struct VirtualCameras : ::testing::Test {
    test::TestWorld w;
    Camera* main = nullptr;

    VirtualCameras() {
        GameObject& o = w->createObject("Main Camera");
        o.setTag("MainCamera");
        main = o.addComponent<Camera>();
    }
    // The component counts as enabled from the moment it is added, so the order of calls to shot
    // is also the order that settles ties.
    VirtualCamera& shot(const char* name, const Vec3& position, int priority, float fov) {
        GameObject& o = w->createObject(name);
        o.transform().setPosition(position);
        o.transform().setEulerAngles({10, 90, 0});
        auto* v = o.addComponent<VirtualCamera>();
        v->priority = priority;
        v->fieldOfView = fov;
        return *v;
    }
};

TEST_F(VirtualCameras, DriveTheMainCameraOnlyWhileEnabled) {
    VirtualCamera& chase = shot("chase", {5, 1, 2}, 10, 35);
    w.frames(1);
    EXPECT_EQ(main->transform().position(), Vec3(5, 1, 2));
    EXPECT_LT(angleBetween(main->transform().rotation(), chase.transform().rotation()), 1e-3f);
    EXPECT_EQ(main->fieldOfView, 35);

    chase.setEnabled(false);
    chase.transform().setPosition({9, 9, 9});
    chase.fieldOfView = 80;
    w.frames(1);
    EXPECT_EQ(main->transform().position(), Vec3(5, 1, 2)) << "a disabled virtual camera leaves the camera alone";
    EXPECT_EQ(main->fieldOfView, 35);

    chase.setEnabled(true);
    w.frames(1);
    EXPECT_EQ(main->transform().position(), Vec3(9, 9, 9));
    EXPECT_EQ(main->fieldOfView, 80);
}

TEST_F(VirtualCameras, HighestPriorityWinsThenTheLastEnabled) {
    VirtualCamera& low = shot("low", {1, 0, 0}, 5, 60);
    VirtualCamera& high = shot("high", {2, 0, 0}, 20, 50);
    EXPECT_EQ(VirtualCamera::live(*w), &high);
    VirtualCamera& rival = shot("rival", {3, 0, 0}, 20, 40);
    EXPECT_EQ(VirtualCamera::live(*w), &rival);
    // Both cameras have priority 20 and rival stays enabled, so only the order of enabling changes
    // here.
    high.setEnabled(false);
    high.setEnabled(true);
    EXPECT_EQ(VirtualCamera::live(*w), &high) << "enabled again, it is the last enabled";
    w.frames(1);
    EXPECT_EQ(main->transform().position(), Vec3(2, 0, 0));
    EXPECT_TRUE(high.isLive());
    EXPECT_FALSE(low.isLive());

    // One is dropped through its object and the other through its component; either way the camera
    // with priority 5 is left to win.
    high.gameObject().setActive(false);
    rival.setEnabled(false);
    EXPECT_EQ(VirtualCamera::live(*w), &low);
    w.frames(1);
    EXPECT_EQ(main->transform().position(), Vec3(1, 0, 0));
}

// Moves its object in lateUpdate, as a follow script would, after the virtual camera's own.
struct LateMover : Behaviour {
    void lateUpdate() override { transform().translate({0, 0, 1}, Space::World); }
};

TEST_F(VirtualCameras, TheDrawnPoseIsWhereTheVirtualCameraEndedTheFrame) {
    VirtualCamera& chase = shot("chase", {0, 2, 0}, 10, 60);
    // Added after the virtual camera, so its lateUpdate runs second: the main camera has already
    // taken z 0 when the object moves to z 1.
    chase.gameObject().addComponent<LateMover>();
    w.frames(1);
    EXPECT_EQ(main->transform().position(), Vec3(0, 2, 0)) << "lateUpdate ran before the move";
    // What the render module does before it draws.
    for (DrawHook* hook : renderables(*w).drawHooks) hook->beforeDraw();
    EXPECT_EQ(main->transform().position(), Vec3(0, 2, 1));
}

} // namespace
} // namespace rr
