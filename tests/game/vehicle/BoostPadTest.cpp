// Boost pads and boost zones under the real bike on the first career level, headless: a pad's
// kick raises the speed and its wide view and speed lines come and go on their timing; a zone
// pushes for as long as the bike is inside, once a step whatever the number of its colliders.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/render/ParticleSystem.h"
#include "game/vehicle/Surgeline.h"
#include "game/vehicle/SurgelineEffect.h"
#include "kit/bike/BikeController.h"
#include "kit/camera/SpeedLinesEffect.h"
#include "kit/camera/VirtualCamera.h"
#include "tests/support/LevelWorld.h"

namespace rr {
namespace {

// Far beside the course, over ground of its own.
const Vec3 kPadYard{400, 0, 0};

struct PadLevel : test::LevelWorld {
    PadLevel() : LevelWorld({RR_CONTENT_DIR, 1, test::Physics::On, {{"mode", 0}}}) {
        play();
        GameObject& ground = world->createObject("Yard");
        ground.transform().setPosition(kPadYard + Vec3(0, -0.5f, 100));
        ground.addComponent<BoxCollider>()->setSize({60, 1, 300});
    }
    GameObject& piece(const char* path, const Vec3& at) {
        GameObject* o = world->instantiate(*scenes->loadTemplate(path));
        o->transform().setPosition(at);
        return *o;
    }
    VirtualCamera& view() { return *gc().cameraObj->getComponent<VirtualCamera>(); }
    SpeedLinesEffect& lines() { return *gc().cameraObj->getComponentInChildren<SpeedLinesEffect>(true); }
    float speed() { return bikeBody().velocity().z; }
};

TEST(SurgelineEffect, APadKicksTheBikeWidensTheViewAndAllOfItComesBack) {
    PadLevel l;
    GameObject& pad = l.piece("stunts/boost_pad.json", kPadYard + Vec3(0, 1.25f, 30));
    auto& effect = *pad.getComponent<SurgelineEffect>();
    l.seconds(2.1f);  // past the pad's lookups
    ASSERT_TRUE(effect.virCam && effect.warpSpeed && effect.bikeCamera && effect.gameManager);
    EXPECT_EQ(effect.virCam->gameObject().name(), "ChaseCamera");

    l.placeBike(kPadYard + Vec3(0, 0.7f, 0), 0, {0, 0, 10});
    float before = 0;
    bool entered = false;
    for (int i = 0; i < 300 && !entered; ++i) {
        before = l.speed();
        l.frames(1);
        entered = effect.effectInMotion;
    }
    ASSERT_TRUE(entered) << "the bike reached the pad";
    l.frames(2);  // the kick is one physics step after the entry
    EXPECT_NEAR(l.speed() - before, effect.effectForce * 0.02f, 1.0f) << "300 m/s² for one step";
    EXPECT_TRUE(l.lines().engaged());
    EXPECT_TRUE(effect.nosSound->isPlaying());
    EXPECT_TRUE(effect.bikeControl && effect.bikeControl->shiftEffectLeft->isAlive());
    l.seconds(2);
    EXPECT_NEAR(l.view().fieldOfView, 100, 0.5f);

    // Left behind: the effects stay for 2 s, then ease back over 2 s.
    l.seconds(2);
    EXPECT_FALSE(effect.effectInMotion);
    EXPECT_FALSE(l.lines().engaged());
    EXPECT_LT(l.view().fieldOfView, 100);
    l.seconds(2.1f);
    EXPECT_FALSE(effect.nosSound->isPlaying());
    EXPECT_FLOAT_EQ(effect.nosSound->volume(), 1) << "the next pad sounds again";
    EXPECT_LT(l.lines().currentIntensity(), 0.01f);
    EXPECT_LE(l.view().fieldOfView, 90) << "the chase camera's own view again";
}

TEST(SurgelineEffect, AnEarlyEntryFindsTheCameraItselfAndADisabledPadUndoesAtOnce) {
    PadLevel l;
    GameObject& pad = l.piece("stunts/boost_pad.json", kPadYard + Vec3(0, 1.25f, 4));
    auto& effect = *pad.getComponent<SurgelineEffect>();
    l.placeBike(kPadYard + Vec3(0, 0.7f, 0), 0, {0, 0, 10});
    l.seconds(0.5f);
    ASSERT_TRUE(effect.effectInMotion);
    EXPECT_TRUE(effect.virCam);
    l.seconds(0.5f);
    EXPECT_GT(l.view().fieldOfView, 65);
    effect.setEnabled(false);
    EXPECT_FLOAT_EQ(l.view().fieldOfView, 60);
    EXPECT_FALSE(l.lines().engaged());
    EXPECT_FALSE(effect.nosSound->isPlaying());
    EXPECT_FALSE(effect.bikeControl->shiftEffectLeft->isPlaying());
}

TEST(Surgeline, AZonePushesOnceAStepWhileTheBikeIsInsideAndNotAfter) {
    PadLevel l;
    GameObject& zone = l.piece("stunts/boost_zone.json", kPadYard + Vec3(0, 1.25f, 20));
    zone.transform().setLocalScale({1, 1, 2});  // 20 m long
    auto& push = *zone.getComponent<Surgeline>();
    push.speed = 2200;  // 10 m/s² on the 220 kg bike
    l.seconds(1.1f);
    ASSERT_TRUE(push.Car);
    EXPECT_EQ(push.Car.get(), &l.bike());

    // A bike coasting through with the controller off: only the zone speeds it up.
    l.bike().getComponentInChildren<BikeController>()->setEnabled(false);
    l.placeBike(kPadYard + Vec3(0, 0.7f, 4), 0, {0, 0, 8});
    l.frames(1);
    float inside = 0, gained = 0;
    float last = l.speed();
    for (int i = 0; i < 180; ++i) {
        l.frames(1);
        const float z = l.bike().transform().position().z - kPadYard.z;
        if (z > 12 && z < 28) {
            inside += 1.0f / 60;
            gained += l.speed() - last;
        }
        last = l.speed();
    }
    ASSERT_GT(inside, 0.5f);
    EXPECT_NEAR(gained / inside, 2200 / l.bikeBody().mass(), 2.0f) << "once a step, not once a collider";
    const float after = l.speed();
    l.seconds(0.5f);
    EXPECT_LE(l.speed(), after + 0.05f) << "past the zone nothing pushes";
}

} // namespace
} // namespace rr
