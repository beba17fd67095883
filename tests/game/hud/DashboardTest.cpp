// The cockpit view's dashboard: its needle and speed read-out follow the bike updated last and
// show only in the chase camera's second fixed view.
#include <gtest/gtest.h>

#include "engine/render/TextMesh.h"
#include "game/camera/CameraSetPlayer.h"
#include "game/hud/HudDashboard.h"
#include "game/hud/HudGauges.h"
#include "tests/game/camera/CameraRig.h"

namespace rr {
namespace {

struct Dash {
    GameObject& needle;
    HudNeedleManager* needleManager;
    GameObject& speed;
    TextMesh* speedText;

    explicit Dash(World& w, GameObject* parent = nullptr)
        : needle(w.createObject("DashNeedle", parent ? &parent->transform() : nullptr)),
          needleManager(needle.addComponent<HudNeedleManager>()),
          speed(w.createObject("DashSpeed", parent ? &parent->transform() : nullptr)),
          speedText(speed.addComponent<TextMesh>()) {
        speed.addComponent<HudSpeedManager>();
    }
};

TEST(Dashboard, NeedleAndSpeedFollowTheBikeUpdatedLastKeepingTheDashsTilt) {
    test::TestWorld w;
    Dash dash(*w);
    // The dash faces the rider, tilted back: the needle keeps that pitch and yaw.
    dash.needle.transform().setLocalEulerAngles({-20, 180, 0});
    auto& shared = w->classWide<BikeController::Shared>();
    struct Case {
        float rpm, kmh;
        const char* figure;
    };
    const Case cases[] = {{800, 0, "0"}, {3500, 87.9f, "87"}, {6000, 142.2f, "142"}, {0, 4, "4"}};
    for (const Case& c : cases) {
        shared.engineRpm = c.rpm;
        shared.speed = c.kmh;
        w.frames(1);
        const float angle = gauges::needleAngle(c.rpm);
        EXPECT_FLOAT_EQ(dash.needleManager->thisAngle, angle) << c.rpm;
        EXPECT_NEAR(angleBetween(dash.needle.transform().localRotation(), fromEuler({-20, 180, -angle})), 0, 0.05f)
            << c.rpm;
        EXPECT_EQ(dash.speedText->text, c.figure) << c.kmh;
    }
}

TEST(Dashboard, ShowsOnlyInTheSecondFixedView) {
    test::CameraRig rig;
    std::vector<Transform*> views;
    for (int i = 0; i < 3; ++i) views.push_back(&rig.world->createObject("View", &rig.bike.transform()).transform());
    for (Transform* v : views) rig.camera->cameraSwitchView.push_back(Ref<Transform>(v));
    Dash dash(*rig.world, &rig.bike);
    auto* set = rig.bike.addComponent<CameraSetPlayer>();
    set->Hneedle = Ref<GameObject>(&dash.needle);
    set->Hspeed = Ref<GameObject>(&dash.speed);

    // Chase, view 1, view 2, view 3 and back to the chase view.
    const bool shownIn[] = {false, false, true, false, false};
    for (int view = 0; view < 5; ++view) {
        if (view > 0) rig.camera->CameraSwitch();
        rig.rideAt(72);
        rig.frames(1);  // the rig on the bike reads the camera's flag of the frame before
        EXPECT_EQ(dash.needle.activeSelf(), shownIn[view]) << "view " << view;
        EXPECT_EQ(dash.speed.activeSelf(), shownIn[view]) << "view " << view;
    }

    // In the cockpit view the read-out is the bike's own speed.
    rig.camera->CameraSwitch();
    rig.camera->CameraSwitch();
    rig.rideAt(72);
    rig.frames(2);
    ASSERT_TRUE(dash.speed.activeSelf());
    const auto& shared = rig.world->classWide<BikeController::Shared>();
    EXPECT_NEAR(shared.speed, 72, 1);
    EXPECT_EQ(dash.speedText->text, gauges::speedFigure(shared.speed));
    EXPECT_FLOAT_EQ(dash.needleManager->thisAngle, gauges::needleAngle(shared.engineRpm));
}

} // namespace
} // namespace rr
