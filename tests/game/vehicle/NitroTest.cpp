// The bike's nitro on the first career level, headless: Left Shift and the level's Nitro button
// each fire it, the tank drains and refills by its rules while the gauge follows, the push is
// a force along the bike, and what the rider sees (flames, speed lines, a wider view) comes and
// goes with the boost. A nitro pickup fills the tank.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiModule.h"
#include "game/vehicle/NosEffect.h"
#include "game/vehicle/nosPickUp.h"
#include "game/vehicle/nossystem.h"
#include "kit/camera/SpeedLinesEffect.h"
#include "kit/camera/VirtualCamera.h"
#include "tests/support/LevelWorld.h"

namespace rr {
namespace {

// Plays the first career level and checks the bike's nitro from input to effect: the key or the
// on-screen button starts a boost, which drains the tank, pushes the body and switches flames,
// sound, speed lines and view. NitroLevel adds the UI to the level, starts play and gives the
// tests access to those parts. Tests set the tank's fields directly, step frames and compare the
// results with the drain and refill rules. Many of them slow the refill first, so that it doesn't
// blur the figure under test.
struct NitroLevel : test::LevelWorld {
    // Initialised after the LevelWorld base, which supplies world, and before the constructor's
    // body, so the UI module exists by the time play() runs.
    UiModule& ui = world->addModule<UiModule>(*world);
    NitroLevel() : LevelWorld({RR_CONTENT_DIR, 1, test::Physics::On, {{"mode", 0}}}) {
        ui.setVirtualScreenSize({1280, 720});
        play();
    }
    nossystem& tank() { return *bike().getComponent<nossystem>(); }
    float gauge() { return object("NitroGauge").getComponent<ui::Image>()->fillAmount; }
    GameObject& flames() { return *tank().Lnitro; }
    VirtualCamera& view() { return *gc().cameraObj->getComponent<VirtualCamera>(); }
    SpeedLinesEffect& lines() { return *gc().cameraObj->getComponentInChildren<SpeedLinesEffect>(true); }

    enum class Control { Key, Button };
    void press(Control c) {
        if (c == Control::Key) {
            input.setKey(Key::LeftShift, true);
        } else {
            std::string error;
            // A failed assertion returns from press() only. The calling test goes on, so its later
            // checks may fail as well.
            ASSERT_TRUE(ui.hold(object("NitroButton"), error)) << error;
        }
    }
    void release(Control c) {
        if (c == Control::Key) input.setKey(Key::LeftShift, false);
        else ui.release();
    }
};

TEST(nossystem, TheBikeCarriesATankWiredToTheLevelsGaugeItsFlamesAndItsSound) {
    NitroLevel l;
    l.frames(1);
    nossystem& tank = l.tank();
    EXPECT_EQ(tank.car.get(), &l.bikeBody());
    ASSERT_TRUE(tank.nosUI);
    EXPECT_EQ(&tank.nosUI->gameObject(), &l.object("NitroGauge"));
    ASSERT_TRUE(tank.Lnitro && tank.aud);
    EXPECT_FALSE(l.flames().activeInHierarchy()) << "hidden until nitro fires";
    EXPECT_NEAR(tank.nospoints, 100, 0.06f) << "a full tank still takes one refill step past the top";
    EXPECT_FLOAT_EQ(l.gauge(), 1);
}

TEST(nossystem, LeftShiftAndTheButtonEachFireItAndLettingGoEndsIt) {
    // Each control gets a fresh level, so the second run starts with a full tank and no boost left
    // over.
    for (auto control : {NitroLevel::Control::Key, NitroLevel::Control::Button}) {
        const char* name = control == NitroLevel::Control::Key ? "Left Shift" : "the Nitro button";
        NitroLevel l;
        l.placeBike({0, 0.6f, 0});
        l.press(control);
        l.frames(30);
        nossystem& tank = l.tank();
        EXPECT_TRUE(tank.engine && tank.nitroboost && tank.applyforce) << name;
        EXPECT_TRUE(l.flames().activeInHierarchy()) << name;
        EXPECT_TRUE(tank.aud->isPlaying()) << name;
        // The drain is 0.5 a frame: 30 frames take 15 and leave 85. The slack of 0.6 allows for
        // about one frame more or less.
        EXPECT_NEAR(tank.nospoints, 100 - 30 * 0.5f, 0.6f) << name;
        l.release(control);
        l.frames(2);
        EXPECT_FALSE(tank.engine || tank.nitroboost || tank.applyforce) << name;
        EXPECT_FALSE(l.flames().activeInHierarchy()) << name;
        EXPECT_FALSE(tank.aud->isPlaying()) << name;
    }
}

TEST(nossystem, TheControlsWaitForPlayAndAPauseOrTheLevelsEndTurnsNitroOff) {
    // Uses the plain level, because NitroLevel's constructor already starts play and this test
    // needs the time before it.
    test::LevelWorld l({RR_CONTENT_DIR, 1, test::Physics::On, {{"mode", 0}}});
    l.frames(1);
    l.gc().GameplayButtons(0);  // the control panel: the bike stands at the start
    l.frames(1);
    auto* tank = l.bike().getComponent<nossystem>();
    ASSERT_NE(tank, nullptr);
    l.input.setKey(Key::LeftShift, true);
    l.frames(10);
    EXPECT_FALSE(tank->engine || tank->applyforce) << "before play";
    // Lets go for a frame, so that the boost in play begins with a new press.
    l.input.setKey(Key::LeftShift, false);
    l.frames(1);
    l.gc().selectControls(0);
    l.input.setKey(Key::LeftShift, true);
    l.frames(10);
    EXPECT_TRUE(tank->applyforce) << "in play";
    // The key is still held here, so it is the pause that ends the boost and not a release.
    l.gc().pauseGame();
    l.frames(1);
    EXPECT_FALSE(tank->engine || tank->applyforce) << "paused";
    EXPECT_FALSE(tank->aud->isPlaying());
    EXPECT_FALSE(tank->Lnitro->activeInHierarchy());
}

// At 0.5 a frame, falling from 100 to 10 takes 180 frames, or 3.0 s, and falling to 1 takes 198
// frames, or 3.3 s. The gauge shows a tenth of the points, capped at full, so it doesn't move
// until fewer than 10 are left.
TEST(nossystem, AHeldBoostDrainsTheTankInAboutThreeSecondsAndTheGaugeFallsOnlyBelowTen) {
    NitroLevel l;
    nossystem& tank = l.tank();
    tank.NosRegenarationRate = 100;  // a slow refill, so the end of the tank shows
    l.placeBike({0, 0.6f, 0});
    l.press(NitroLevel::Control::Key);
    // -1 means not seen yet; the loop ends as soon as the stop time is recorded.
    float gaugeFell = -1, stopped = -1;
    for (int i = 1; i <= 240 && stopped < 0; ++i) {
        l.frames(1);
        const float t = static_cast<float>(i) / 60;
        if (gaugeFell < 0 && l.gauge() < 1) {
            gaugeFell = t;
            EXPECT_LT(tank.nospoints, 10);
        }
        if (!tank.applyforce) stopped = t;
    }
    EXPECT_NEAR(gaugeFell, 3.0f, 0.05f);
    EXPECT_NEAR(stopped, 3.3f, 0.05f);
    // The boost gives out at about 1 point, not at an empty tank.
    EXPECT_LT(tank.nospoints, 1.1f);
    EXPECT_FALSE(l.flames().activeInHierarchy());
}

// One try at boosting from a nearly empty tank, where boosts says whether the force is on after a
// single frame.
struct EdgeCase {
    const char* name;
    bool latched;  // engaged by nosOn() alone, not held on the key
    float tank;
    bool boosts;
};

// The two limits differ only at exactly 1: a held key still boosts there, while a latched boost
// needs more than 1.
TEST(nossystem, TheKeyBoostsDownToOneAndALatchedBoostStopsAtOne) {
    const EdgeCase cases[] = {
        {"key held, exactly 1 left", false, 1.0f, true},
        {"latched, exactly 1 left", true, 1.0f, false},
        {"latched, a little more", true, 1.2f, true},
        {"key held, a little less", false, 0.99f, false},
    };
    for (const EdgeCase& c : cases) {
        NitroLevel l;
        nossystem& tank = l.tank();
        tank.NosRegenarationRate = 100;
        // Steps one frame before the tank is set, so the tested value meets just the one frame
        // that follows the control.
        l.frames(1);
        tank.nospoints = c.tank;
        if (c.latched) tank.nosOn();
        else l.press(NitroLevel::Control::Key);
        l.frames(1);
        EXPECT_EQ(tank.applyforce, c.boosts) << c.name;
    }
}

// A tank that starts at from points and should hold to points after the given number of frames at
// this regeneration rate.
struct RefillCase {
    const char* name;
    float rate;
    int frames;
    float from, to;
};

TEST(nossystem, TheTankRefillsByItsFrameRuleAndNotWhileTheGameStandsStill) {
    constexpr float dt = 1.0f / 60;
    // Points added in one frame. Rate 0 gives 0.03 + 0.05 / 0.0005 = 100.03, so 50 becomes 150.03
    // at once. Rate 2 gives about 0.055, so 60 frames lift 20 to about 23.3.
    const auto perFrame = [](float rate) { return 0.03f + 0.05f / (rate + 0.03f * dt); };
    const RefillCase cases[] = {
        {"no regeneration: one frame fills it, past the top", 0, 1, 50, 50 + perFrame(0)},
        {"regeneration 2: a second's worth", 2, 60, 20, 20 + 60 * perFrame(2)},
        {"above the top it stops", 2, 10, 100.01f, 100.01f},
    };
    for (const RefillCase& c : cases) {
        NitroLevel l;
        nossystem& tank = l.tank();
        tank.NosRegenarationRate = c.rate;
        tank.nospoints = c.from;
        l.frames(c.frames);
        EXPECT_NEAR(tank.nospoints, c.to, 0.05f) << c.name;
        // All three cases end above 10 points, so the capped gauge reads full in each of them.
        EXPECT_NEAR(l.gauge(), std::fmin(c.to / 10, 1.0f), 1e-4f) << c.name;
    }
    NitroLevel l;
    nossystem& tank = l.tank();
    // With rate 0 and time standing still, the divisor in the rule above would be 0, which makes
    // this the hardest case for a frozen game.
    tank.NosRegenarationRate = 0;
    tank.nospoints = 40;
    l.world->time().timeScale = 0;
    l.frames(5);
    EXPECT_FLOAT_EQ(tank.nospoints, 40) << "frozen, nothing refills and nothing turns infinite";
}

TEST(nossystem, ThePushIsAForceAlongTheBikeSoItsMassCounts) {
    NitroLevel l;
    Rigidbody& body = l.bikeBody();
    // In the air, beside the course, heading along +X: nothing but gravity and nitro acts.
    l.placeBike({300, 200, 0}, 90);
    body.setUseGravity(false);
    l.frames(1);
    // With the riding controller off, its own drive can't add to the speed measured from here on.
    l.bike().getComponentInChildren<BikeController>()->setEnabled(false);
    const float vx = body.velocity().x;
    l.press(NitroLevel::Control::Key);
    l.seconds(1);
    const float gained = body.velocity().x - vx;
    // A constant force held for one second changes the speed by force / mass.
    const float expected = l.tank().nitropower / body.mass();
    EXPECT_NEAR(gained, expected, expected * 0.1f);
    // The bike is turned to face +X, so a push along the world's Z axis instead of the bike's own
    // would show up here.
    EXPECT_NEAR(body.velocity().z, 0, 0.05f);
}

TEST(NitroRush, FlamesSpeedLinesAndAWiderViewComeWithTheBoostAndGoAfterIt) {
    NitroLevel l;
    l.placeBike({0, 0.6f, 0});
    l.frames(2);
    const float before = l.view().fieldOfView;
    // The view starts below 91, so the 95 expected later can't be the width it already had.
    EXPECT_LT(before, 91);
    l.press(NitroLevel::Control::Key);
    l.seconds(1);
    EXPECT_FLOAT_EQ(l.view().fieldOfView, 95);
    EXPECT_TRUE(l.lines().engaged());
    EXPECT_GT(l.lines().currentIntensity(), 0.9f);
    auto* flame = l.flames().getComponentInChildren<ParticleSystem>();
    ASSERT_NE(flame, nullptr);
    EXPECT_TRUE(flame->isPlaying());
    EXPECT_GT(flame->particleCount(), 0);
    l.release(NitroLevel::Control::Key);
    l.seconds(0.5f);
    EXPECT_LT(l.view().fieldOfView, 95);
    // The lines are disengaged by now, but their intensity fades out and is checked a second
    // later.
    EXPECT_FALSE(l.lines().engaged());
    l.seconds(1);
    EXPECT_LT(l.lines().currentIntensity(), 0.01f);
    // Back with the chase camera, which sets it from the speed again.
    EXPECT_LE(l.view().fieldOfView, 90);
}

TEST(nosPickUp, RidingThroughItFillsTheTankOnceAndItIsGoneAfterItsFlash) {
    NitroLevel l;
    GameObject* pickup = l.world->instantiate(*l.scenes->loadTemplate("stunts/nitro_pickup.json"));
    ASSERT_NE(pickup, nullptr);
    pickup->transform().setPosition({300, 1, 20});
    GameObject& ground = l.world->createObject("Yard");
    ground.transform().setPosition({300, -0.5f, 20});
    ground.addComponent<BoxCollider>()->setSize({20, 1, 80});
    nossystem& tank = l.tank();
    tank.NosRegenarationRate = 100;
    // Starting at 5 with the slow refill, 1.2 s adds only about 2 points, so reaching 100 has to
    // come from the pickup.
    tank.nospoints = 5;
    // The pickup is 10 units ahead. At 12 units a second the bike gets there in about 0.8 s,
    // inside the 1.2 s stepped next.
    l.placeBike({300, 0.7f, 10}, 0, {0, 0, 12});
    l.seconds(1.2f);
    EXPECT_GE(tank.nospoints, 100);
    EXPECT_FALSE(pickup->getComponent<nosPickUp>() == nullptr);
    EXPECT_FALSE(l.object("Canister").activeSelf());
    EXPECT_TRUE(l.object("Flash").activeSelf());
    l.seconds(1);
    // Looked up by name, because the pickup pointer must not be used once the object is gone.
    EXPECT_EQ(l.find("NitroPickup"), nullptr);
}

} // namespace
} // namespace rr
