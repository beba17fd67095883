// The HUD and the guidance markers as the shipped career levels carry them.
#include <gtest/gtest.h>

#include "engine/animation/LegacyAnimation.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/BikeCamera.h"
#include "game/camera/CameraSetPlayer.h"
#include "game/hud/BikeGUI.h"
#include "game/hud/HudDashboard.h"
#include "game/hud/Projectors.h"
#include "game/hud/RoadArrowMove.h"
#include "game/hud/ShadowControll.h"
#include "tests/support/LevelWorld.h"
#include "tests/support/VecExpect.h"

namespace rr {
namespace {

// Checks the wiring made by the level itself: the dashboard parts must hang under the spawned bike
// and carry their own components, or they would neither ride along nor update.
TEST(CareerHud, TheSpawnedBikesDashboardShowsOnlyInTheCockpitView) {
    test::LevelWorld l({RR_CONTENT_DIR, 1, test::Physics::On, {{"mode", 0}}});
    l.play();
    l.frames(2);
    auto* rig = l.bike().getComponentInChildren<CameraSetPlayer>();
    ASSERT_NE(rig, nullptr);
    ASSERT_TRUE(rig->Hneedle && rig->Hspeed);
    EXPECT_TRUE(rig->Hneedle->transform().isChildOf(l.bike().transform()));
    EXPECT_NE(rig->Hneedle->getComponent<HudNeedleManager>(), nullptr);
    auto* readout = rig->Hspeed->getComponent<TextMesh>();
    ASSERT_NE(readout, nullptr);
    EXPECT_NE(rig->Hspeed->getComponent<HudSpeedManager>(), nullptr);

    auto* camera = l.object("ChaseCamera").getComponent<BikeCamera>();
    // Indexed by the number of switches made: chase view, three fixed views, then the chase view
    // again after the fourth switch. Only the second fixed view is the cockpit.
    const bool shownIn[] = {false, false, true, false, false};
    for (int view = 0; view < 5; ++view) {
        if (view > 0) camera->CameraSwitch();
        // Two frames, because the rig on the bike can act on the camera's flag one frame after the
        // switch.
        l.frames(2);
        EXPECT_EQ(rig->Hneedle->activeInHierarchy(), shownIn[view]) << "view " << view;
        EXPECT_EQ(rig->Hspeed->activeInHierarchy(), shownIn[view]) << "view " << view;
        if (shownIn[view]) {
            EXPECT_EQ(readout->text, "0");
        }
    }
    // The on-screen cluster is what the level handed over, and what the tags name.
    auto* gui = l.bike().getComponent<BikeGUI>();
    ASSERT_NE(gui, nullptr);
    // A tag look-up yields a single object, so a different one under the same tag could take the
    // place of the gauge the level handed over. Comparing the objects themselves catches that.
    for (auto [tag, object] : {std::pair{"SpeedText", &gui->speedText->gameObject()},
                               std::pair{"GearText", &gui->GearText->gameObject()},
                               std::pair{"Needle", &gui->tachometerNeedle->gameObject()}})
        EXPECT_EQ(l.world->findWithTag(tag), object) << tag;
    // The needle turns about the centre of the dial drawn under it.
    auto* needle = gui->tachometerNeedle->gameObject().getComponent<ui::RectTransform>();
    // A UI element turns about its pivot. With the same parent, anchor and anchored position, the
    // needle's pivot at its bottom centre falls on the dial's pivot at its middle, so the needle's
    // foot stays at the hub.
    auto* dial = l.object("TachoDial").getComponent<ui::RectTransform>();
    EXPECT_EQ(&needle->transform().parent()->gameObject(), &dial->transform().parent()->gameObject());
    EXPECT_EQ(needle->anchorMin, dial->anchorMin);
    EXPECT_EQ(needle->pivot, Vec2(0.5f, 0));
    EXPECT_EQ(dial->pivot, Vec2(0.5f, 0.5f));
    EXPECT_EQ(needle->anchoredPosition, dial->anchoredPosition);
}

TEST(CareerGuidance, ArrowsArePaintedOnTheRoadAndTheFinishIsMarked) {
    for (int level : {1, 2, 3}) {
        SCOPED_TRACE(level);
        test::LevelWorld l({RR_CONTENT_DIR, level, test::Physics::On, {{"mode", 0}}});
        l.frames(2);
        const auto arrows = l.world->findObjectsOfType<RoadArrowMove>();
        EXPECT_GE(arrows.size(), 4u);
        for (RoadArrowMove* arrow : arrows) {
            // Each lies just on a piece of road, and scrolls.
            const Vec3 at = arrow->transform().position();
            // The ray starts half a metre above the arrow and looks down 1 m, so it can meet the
            // road slightly above or below the arrow. A distance of 0.5 within 0.03 puts the arrow
            // at most 3 cm off the surface, and the tag rules out grass or any other collider.
            auto hit = l.physics->raycast(at + Vec3(0, 0.5f, 0), Vec3(0, -1, 0), 1);
            ASSERT_TRUE(hit) << at.x << ", " << at.z;
            EXPECT_EQ(hit->collider->gameObject().tag(), "cityRoad");
            EXPECT_NEAR(hit->distance, 0.5f, 0.03f);
            EXPECT_TRUE(arrow->rend);
        }
        // Stars or a finish: a level that ends in a finish zone marks it.
        if (GameObject* finish = l.find("FinishZone")) {
            // Without a finish zone the level is passed over here, so the beacon is required only
            // where there is something to mark.
            auto* beacon = l.world->findObjectOfType<ObjectiveProjectorScript>();
            ASSERT_NE(beacon, nullptr);
            EXPECT_EQ(beacon->objectiveTransform.get(), &finish->transform());
            const Vec3 over = beacon->transform().position(), zone = finish->transform().position();
            // Only x and z are compared: the beacon has to stand over the zone, at whatever
            // height.
            EXPECT_NEAR(over.x, zone.x, 1e-3f);
            EXPECT_NEAR(over.z, zone.z, 1e-3f);
            EXPECT_TRUE(l.object("FinishArrow").getComponent<LegacyAnimation>()->isPlaying("UpDownAnim"));
        }
        if (GameObject* arrow = l.find("GuidanceArrow")) {
            EXPECT_TRUE(arrow->getComponent<LegacyAnimation>()->isPlaying("UpDownAnim"));
        }
    }
}

TEST(CareerGuidance, TheBikesShadowShowsOnTheRoad) {
    test::LevelWorld l({RR_CONTENT_DIR, 1, test::Physics::On, {{"mode", 0}}});
    l.play();
    l.seconds(2.5f);
    GameObject* shadow = nullptr;
    // Looks at the bike's direct children only, by tag, and goes through the child list so that a
    // shadow that is switched off is found as well.
    for (Transform* c : l.bike().transform().children())
        if (c->gameObject().compareTag("truckShadow")) shadow = &c->gameObject();
    ASSERT_NE(shadow, nullptr);
    auto* control = l.bike().getComponentInChildren<shadowControll>();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->truckShadow.get(), shadow);
    // On the road first, so that the hidden shadow below is a real change of state and not one
    // that never came on.
    l.placeBike({0, 0.6f, 30});
    l.frames(10);
    EXPECT_TRUE(shadow->activeSelf());
    // Height and z are the same as on the road; only x moves, so the ground under the bike is what
    // makes the difference. The ten frames give the shadow's control time to notice.
    l.placeBike({30, 0.6f, 30});  // on the grass beside the road
    l.frames(10);
    EXPECT_FALSE(shadow->activeSelf());
}

} // namespace
} // namespace rr
