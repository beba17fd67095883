// Flight in the flying test scene: take-off and the climb, landing, the level's limits, the
// obstacle that halts the flight and the one that ends the level.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "game/vehicle/TruckCollision.h"
#include "kit/camera/SpeedLinesEffect.h"
#include "tests/game/vehicle/FlightLevel.h"

namespace rr {
namespace {

using test::FlightLevel;

// The pitch in degrees, negative with the nose up.
float pitchOf(const Transform& t) {
    const float x = t.eulerAngles().x;
    return x > 180 ? x - 360 : x;
}

TEST(FlyingTruck, TakeOffHandsTheBikeToTheScriptAndClimbsForTwoSeconds) {
    FlightLevel f;
    ASSERT_TRUE(f.find("LeftWing"));
    EXPECT_TRUE(f.shown("LeftWing"));  // a flying level keeps its wings
    EXPECT_TRUE(f.shown("TakeOffButton"));
    const Vec3 start = f.bikeAt();
    f.flight().startFlying();
    EXPECT_TRUE(f.bikeBody().isKinematic());
    EXPECT_FALSE(f.bikeBody().useGravity());
    EXPECT_FALSE(f.controller().enabled());
    EXPECT_TRUE(f.shown("FlightButtons"));
    EXPECT_TRUE(f.shown("LandButton"));
    EXPECT_FALSE(f.shown("TakeOffButton"));
    EXPECT_FALSE(f.shown("ButtonControls"));

    f.seconds(1);
    const Vec3 after1 = f.bikeAt();
    // 5 m/s along the bike's up axis and 15 along its forward one, which the raised nose
    // tilts upwards: more than 5 m/s up, a little less than 15 ahead.
    EXPECT_GT(after1.y - start.y, 5.0f);
    EXPECT_LT(after1.y - start.y, 10.0f);
    EXPECT_NEAR(after1.z - start.z, 14.0f, 1.5f);
    EXPECT_LT(pitchOf(f.bike().transform()), -10.0f);
    f.seconds(0.9f);
    EXPECT_TRUE(f.flight().startXRotation);
    EXPECT_LT(pitchOf(f.bike().transform()), -20.0f);  // the nose near 30 degrees up
    f.seconds(0.2f);
    EXPECT_FALSE(f.flight().startXRotation);  // the climb has ended on time
    f.seconds(6);
    EXPECT_NEAR(pitchOf(f.bike().transform()), 0.0f, 1.0f);  // levelled out
    const Vec3 level = f.bikeAt();
    f.seconds(2);
    EXPECT_NEAR(f.bikeAt().y, level.y, 0.5f);  // and flies straight on at 10 m/s
    EXPECT_NEAR(glm::length(f.bikeAt() - level), 20.0f, 0.5f);
    EXPECT_TRUE(f.flight().inFlyMode);
}

TEST(FlyingTruck, ALevelThatIsNotForFlyingHidesTheWings) {
    FlightLevel f(false);
    EXPECT_FALSE(f.shown("LeftWing"));
    EXPECT_FALSE(f.shown("RightWing"));
}

TEST(FlyingTruck, APitchHeldThroughTheClimbStillEndsWithIt) {
    FlightLevel f;
    f.flight().startFlying();
    f.seconds(0.5f);
    f.flight().onPointerDownX(0);
    f.seconds(1.7f);
    EXPECT_FALSE(f.flight().startXRotation);
}

TEST(FlyingTruck, BoostMultipliesTheSpeedsAndReleaseRestoresTheOriginals) {
    FlightLevel f;
    flyingTruck& ft = f.flight();
    ft.startFlying();
    ft.translationSpeedController->setValue(30);
    EXPECT_EQ(ft.translationSpeed, 30);
    ft.onBoostInputDown();
    EXPECT_EQ(ft.translationSpeed, 120);
    ft.onBoostInputUp();
    ft.translationSpeed = 10;  // back to the saved speeds below, whatever the slider said
    ft.onBoostInputDown();
    EXPECT_EQ(ft.translationSpeed, 40);
    EXPECT_EQ(ft.yRotationSpeed, 80);
    EXPECT_EQ(ft.operationSpeed, 10);
    EXPECT_TRUE(ft.warpSpeed && ft.warpSpeed->engaged());
    ft.translationSpeedController->setValue(25);
    ft.onBoostInputUp();
    EXPECT_EQ(ft.translationSpeed, 10);
    EXPECT_EQ(ft.yRotationSpeed, 40);
    EXPECT_EQ(ft.operationSpeed, 5);
    EXPECT_FALSE(ft.warpSpeed->engaged());
}

TEST(FlyingTruck, LandingSinksToTheGroundNeverThroughItAndGivesPhysicsBack) {
    FlightLevel f;
    f.flyAt({0, 12, 150});
    f.flight().startLanding();
    EXPECT_FALSE(f.bikeBody().isKinematic());
    EXPECT_FALSE(f.bikeBody().useGravity());  // not until the wheels touch
    EXPECT_TRUE(f.controller().enabled());
    EXPECT_TRUE(f.shown("ButtonControls"));
    EXPECT_TRUE(f.shown("TakeOffButton"));
    EXPECT_EQ(f.logged("button controls"), 1);
    float lowest = 100;
    for (int i = 0; i < 240 && f.flight().inLandingMode; ++i) {
        f.frames(1);
        lowest = std::min(lowest, f.bikeAt().y);
    }
    EXPECT_FALSE(f.flight().inLandingMode);
    EXPECT_TRUE(f.bikeBody().useGravity());
    EXPECT_GT(lowest, -0.2f);
    f.seconds(2.2f);
    EXPECT_FALSE(f.shown("LeftWing"));  // folded away after the landing
    EXPECT_GT(f.bikeAt().y, -0.2f);
    EXPECT_LT(f.bikeAt().y, 1.0f);
}

TEST(FlyingTruck, DivingStopsAtTheGround) {
    FlightLevel f;
    f.flyAt({0, 4, 100});
    f.flight().onPointerDownX(1);
    f.seconds(3);
    EXPECT_GT(f.bikeAt().y, -0.05f);
}

// The level's walls turn a bike back and its ceiling holds it down, whichever way it leaves.
TEST(FlyingTruck, TheLevelsLimitsTurnTheBikeBack) {
    struct Case {
        Vec3 at;
        float yaw;
        Vec3 homeward;  // the direction it must come to fly in
    };
    const Case cases[] = {{{175, 20, 270}, 90, {-1, 0, 0}},
                          {{-175, 20, 270}, -90, {1, 0, 0}},
                          {{0, 20, 615}, 0, {0, 0, -1}}};
    for (const Case& c : cases) {
        FlightLevel f;
        f.flyAt(c.at, c.yaw);
        f.seconds(8);
        EXPECT_GT(glm::dot(f.bike().transform().forward(), c.homeward), 0.5f) << c.at.x << " " << c.at.z;
        EXPECT_FALSE(f.flight().outsideWalls()) << c.at.x << " " << c.at.z;
    }
    FlightLevel f;
    f.flyAt({0, 60, 200});
    f.flight().onPointerDownX(0);
    f.seconds(4);
    EXPECT_LE(f.bikeAt().y, f.flight().ceiling + 0.01f);
    // And the reset key brings a flying bike home to the start.
    f.input.pressKey(Key::F);
    f.frames(2);
    EXPECT_LT(glm::length(f.bikeAt() - f.object("Spawn").transform().position()), 2.0f);
}

TEST(FlyingTruck, ADetectionWallAheadHaltsTheFlight) {
    FlightLevel f;
    f.flyAt({-45, 15, 278});
    f.seconds(2);
    EXPECT_FALSE(f.flight().inFlyMode);
    EXPECT_FALSE(f.bikeBody().isKinematic());
    EXPECT_LT(f.bikeAt().z, 289.0f);
    const float z = f.bikeAt().z;
    f.seconds(1);
    EXPECT_NEAR(f.bikeAt().z, z, 0.05f);  // halted in the air
    EXPECT_NEAR(f.bikeAt().y, 15.0f, 0.05f);
    EXPECT_EQ(f.state(), GameState::isGamePlay);
}

TEST(FlyingTruck, FlyingIntoAnEnemyBlowsTheBikeUpOnceAndEndsTheLevel) {
    FlightLevel f;
    f.flyAt({45, 20, 280});
    f.seconds(1);
    EXPECT_EQ(f.count("Explosion"), 1);
    EXPECT_EQ(f.count("CrashCamera"), 1);
    EXPECT_TRUE(f.bikeBody().useGravity());
    EXPECT_FALSE(f.bikeBody().isKinematic());
    EXPECT_FALSE(f.flight().enabled());
    // The crash camera is thrown back and up from where it starts.
    const GameObject* cam = f.find("CrashCamera");
    const float camZ = cam->transform().position().z;
    f.seconds(0.5f);
    EXPECT_LT(cam->transform().position().z, camZ);
    f.world->findObjectOfType<truckCollision>()->activateCollision();  // a second hit does nothing
    f.frames(1);
    EXPECT_EQ(f.count("Explosion"), 1);
    f.seconds(3);
    EXPECT_EQ(f.state(), GameState::isGameOver);
    EXPECT_EQ(f.logged("calling game over"), 1);
    EXPECT_EQ(f.count("CrashCamera"), 1);
}

TEST(FlyingTruck, ThePauseGivesBackTheFlightControlsNotTheRidingOnes) {
    FlightLevel f;
    f.flight().startFlying();
    f.frames(2);
    f.gc().pauseGame();
    EXPECT_FALSE(f.shown("FlightControls"));
    f.gc().pauseElements(2);
    f.frames(2);
    EXPECT_TRUE(f.shown("FlightButtons"));
    EXPECT_FALSE(f.shown("ButtonControls"));
}

TEST(FlyingTruck, TheKeyboardFlies) {
    FlightLevel f;
    f.input.pressKey(Key::T);
    f.frames(2);
    EXPECT_TRUE(f.flight().airborne());
    f.seconds(2.5f);
    const Vec3 before = f.bike().transform().forward();
    f.input.setKey(Key::D, true);
    f.seconds(1);
    f.input.setKey(Key::D, false);
    EXPECT_GT(f.bike().transform().forward().x, before.x + 0.3f);  // turned right
    const float y = f.bikeAt().y;
    f.input.setKey(Key::W, true);
    f.seconds(1);
    f.input.setKey(Key::W, false);
    EXPECT_GT(f.bikeAt().y, y + 3);
    f.input.pressKey(Key::Equals);
    f.frames(2);
    EXPECT_EQ(f.flight().translationSpeed, 15);
    f.input.pressKey(Key::L);
    f.frames(2);
    EXPECT_TRUE(f.flight().inLandingMode);
    EXPECT_FALSE(f.flight().airborne());
}

TEST(FlyingTruck, TheGamepadFlies) {
    FlightLevel f;
    f.input.setGamepadButton(GamepadButton::A, true);
    f.frames(2);
    f.input.setGamepadButton(GamepadButton::A, false);
    EXPECT_TRUE(f.flight().airborne());
    f.seconds(2.5f);
    f.input.setGamepadAxis(GamepadAxis::LeftX, -1);
    f.frames(2);
    EXPECT_TRUE(f.flight().startZRotation);
    EXPECT_EQ(f.flight().zRotationValue, 1);  // left
    f.input.setGamepadAxis(GamepadAxis::LeftX, 0);
    f.input.setGamepadButton(GamepadButton::X, true);
    f.frames(2);
    EXPECT_FALSE(f.flight().startZRotation);
    EXPECT_EQ(f.flight().translationSpeed, 40);  // boosted while held
    f.input.setGamepadButton(GamepadButton::X, false);
    f.frames(2);
    EXPECT_EQ(f.flight().translationSpeed, 10);
    f.input.setGamepadButton(GamepadButton::B, true);
    f.frames(2);
    EXPECT_TRUE(f.flight().inLandingMode);
}

} // namespace
} // namespace rr
