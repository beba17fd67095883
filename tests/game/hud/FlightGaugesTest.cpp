// The gauges in flight, in the flying test scene: the bike controller is switched off while the
// flight moves the bike, so the on-screen figure and the cockpit's read-out show how fast the
// bike moves along its path, and the gear and the needles the gearbox at that speed, not what
// the controller had at take-off.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/hud/BikeGUI.h"
#include "game/hud/HudDashboard.h"
#include "game/hud/HudGauges.h"
#include "tests/game/vehicle/FlightLevel.h"

namespace rr {
namespace {

GameObject* childNamed(GameObject& root, const std::string& name) {
    for (Transform* c : root.transform().children()) {
        if (c->gameObject().name() == name) return &c->gameObject();
        if (GameObject* found = childNamed(c->gameObject(), name)) return found;
    }
    return nullptr;
}

// The dashboard shows in the cockpit view: V steps through the views to it.
void toCockpit(test::FlightLevel& f, const GameObject& onTheDash) {
    for (int i = 0; i < 4 && !onTheDash.activeInHierarchy(); ++i) {
        f.input.pressKey(Key::V);
        f.frames(1);
    }
    ASSERT_TRUE(onTheDash.activeInHierarchy());
}

TEST(FlightGauges, TheSpeedFiguresFollowTheFlightNotTheSwitchedOffController) {
    test::FlightLevel f;
    GameObject* readout = childNamed(f.bike(), "SpeedReadout");
    ASSERT_TRUE(readout);
    const auto figures = [&] {
        return std::pair(f.text("SpeedText"), readout->getComponent<TextMesh>()->text);
    };
    toCockpit(f, *readout);
    ASSERT_TRUE(readout->activeInHierarchy());
    EXPECT_EQ(figures(), std::pair(std::string("0"), std::string("0")));  // at rest on the runway
    // Straight and level at 15.2 m/s, on the bike's own axes: 54.72 km/h.
    f.flyAt({0, 30, 100});
    f.flight().translationSpeed = 15.2f;
    f.frames(3);
    EXPECT_FALSE(f.controller().enabled());
    EXPECT_EQ(figures(), std::pair(std::string("54"), std::string("54")));
    // The cockpit view left and taken again a second later, on from elsewhere: the read-out
    // has the figure at once.
    f.input.pressKey(Key::V);
    f.frames(1);
    ASSERT_FALSE(readout->activeInHierarchy());
    f.seconds(1);
    toCockpit(f, *readout);
    EXPECT_EQ(figures(), std::pair(std::string("54"), std::string("54")));
    // Boosted, four times as fast.
    f.flight().onBoostInputDown();
    f.frames(2);
    EXPECT_EQ(figures(), std::pair(std::string("218"), std::string("218")));
    // Climbing as well: the path's speed, forward and up together.
    f.flight().onBoostInputUp();
    f.flight().translationSpeed = 15.2f;
    f.flight().onPointerDownX(0);
    f.frames(2);
    const int climbing = std::stoi(f.text("SpeedText"));
    EXPECT_GT(climbing, 54 + 15);  // 5 m/s more along the nose, and 5 m/s up
    EXPECT_LT(climbing, 54 + 40);
    EXPECT_EQ(readout->getComponent<TextMesh>()->text, f.text("SpeedText"));
    // Paused, the figures stand still instead of dropping to 0.
    f.gc().pauseGame();
    f.frames(3);
    EXPECT_EQ(std::stoi(f.text("SpeedText")), climbing);
}

TEST(FlightGauges, TheGearAndTheNeedlesFollowTheFlightsSpeedThroughTheGears) {
    test::FlightLevel f;
    BikeGUI& gauges = *f.bike().getComponent<BikeGUI>();
    GameObject* dashNeedle = childNamed(f.bike(), "TachoNeedle");
    ASSERT_TRUE(dashNeedle);
    const HudNeedleManager& cockpit = *dashNeedle->getComponent<HudNeedleManager>();
    const ui::Text* gearText = gauges.GearText.get();
    ASSERT_TRUE(gearText);
    toCockpit(f, *dashNeedle);
    const float idle = gauges::needleAngle(f.controller().gearbox.idleRpm);
    EXPECT_EQ(gearText->text, "N");  // at rest on the runway, before take-off
    EXPECT_NEAR(gauges.thisAngle, idle, 1);
    // The controller switched off at take-off stays in first at idle; the gauges do not.
    struct Case {
        float metresPerSecond;
        bool boosted;
        const char* gear;
        float angleAbove, angleBelow;
    };
    for (const Case& c : {Case{15.2f, false, "2", idle + 60, 90}, Case{25, false, "3", idle + 60, 90},
                          Case{10, true, "6", idle + 60, 90.001f}, Case{60, true, "6", 89.999f, 90.001f}}) {
        f.flyAt({0, 40, 100});
        f.flight().translationSpeed = c.metresPerSecond;
        if (c.boosted) f.flight().onBoostInputDown();
        f.frames(3);
        ASSERT_FALSE(f.controller().enabled());
        EXPECT_EQ(f.controller().currentGear(), 1);
        EXPECT_EQ(gearText->text, c.gear) << c.metresPerSecond << (c.boosted ? " boosted" : "");
        EXPECT_EQ(gearText->color, (Color{0, 1, 0, 1}));
        EXPECT_GT(gauges.thisAngle, c.angleAbove) << c.metresPerSecond;
        EXPECT_LT(gauges.thisAngle, c.angleBelow) << c.metresPerSecond;
        EXPECT_NEAR(cockpit.thisAngle, gauges.thisAngle, 0.5f) << c.metresPerSecond;
        if (c.boosted) f.flight().onBoostInputUp();
    }
    // Halted in the air by an obstacle: standing, engine at idle.
    f.flyAt({0, 40, 100});
    f.flight().stopFlying();
    f.frames(3);
    EXPECT_EQ(gearText->text, "N");
    EXPECT_NEAR(gauges.thisAngle, idle, 0.5f);
    EXPECT_NEAR(cockpit.thisAngle, idle, 0.5f);
}

TEST(FlightGauges, AResetInMidFlightIsNoSpeed) {
    test::FlightLevel f;
    f.flyAt({0, 60, 400});
    f.flight().translationSpeed = 15.2f;
    f.frames(3);
    ASSERT_EQ(f.text("SpeedText"), "54");
    const Vec3 before = f.bikeAt();
    // F puts the bike back at the spawn point; the flight flies on from there.
    f.input.pressKey(Key::F);
    for (int frame = 0; frame < 4; ++frame) {
        f.frames(1);
        EXPECT_LE(std::stoi(f.text("SpeedText")), 54) << "frame " << frame;
    }
    EXPECT_GT(glm::length(f.bikeAt() - before), 100);  // it was put back, far from where it flew
    EXPECT_FALSE(f.controller().enabled());
    EXPECT_EQ(f.text("SpeedText"), "54");
}

} // namespace
} // namespace rr
