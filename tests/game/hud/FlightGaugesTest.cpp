// The speed figures in flight, in the flying test scene: the bike controller is switched off
// while the flight moves the bike, so the on-screen figure and the cockpit's read-out show how
// fast the bike moves along its path, not the speed the controller had at take-off.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/TextMesh.h"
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

TEST(FlightGauges, TheSpeedFiguresFollowTheFlightNotTheSwitchedOffController) {
    test::FlightLevel f;
    GameObject* readout = childNamed(f.bike(), "SpeedReadout");
    ASSERT_TRUE(readout);
    const auto figures = [&] {
        return std::pair(f.text("SpeedText"), readout->getComponent<TextMesh>()->text);
    };
    // The read-out shows in the cockpit view: V steps through the views to it.
    const auto toCockpit = [&] {
        for (int i = 0; i < 4 && !readout->activeInHierarchy(); ++i) {
            f.input.pressKey(Key::V);
            f.frames(1);
        }
    };
    toCockpit();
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
    toCockpit();
    ASSERT_TRUE(readout->activeInHierarchy());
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

} // namespace
} // namespace rr
