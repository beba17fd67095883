// The weapons in the flying test scene: bullets and missiles use up their counts and hit the
// targets with a damage number, the pickups refill them, and the small parts on their own.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Transform.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/vehicle/Enemy.h"
#include "game/vehicle/Gun.h"
#include "game/vehicle/Hit.h"
#include "game/vehicle/Missile.h"
#include "game/vehicle/RayShot.h"
#include "game/vehicle/TruckFlip.h"
#include "tests/game/vehicle/FlightLevel.h"

namespace rr {
namespace {

using test::FlightLevel;

// The texts of the damage numbers alive now.
std::multiset<std::string> damageNumbers(FlightLevel& f) {
    std::multiset<std::string> out;
    for (Hit* h : f.world->findObjectsOfType<Hit>()) out.insert(h->text);
    return out;
}

// In front of the first target, 20 m off, at its height.
void aimAtFirstTarget(FlightLevel& f) {
    f.flyAt({0, 21.3f, 362});
    f.flight().stopFlying();  // hover, so that nothing but the shot moves
}

// The first bullet leaves in the frame after the press, then one every fireRate seconds.
TEST(Weapons, HeldFireShootsEveryFireRateAndSpendsABulletEach) {
    struct Case {
        float fireRate, held;
        bool key;
        float left;
    };
    const Case cases[] = {{1, 3.5f, false, 26}, {0.25f, 0.9f, true, 26}, {0.25f, 0.2f, true, 29}};
    for (const Case& c : cases) {
        FlightLevel f;
        GunManager& gm = f.guns();
        ASSERT_TRUE(gm.currentGun);
        EXPECT_EQ(f.text("BulletCountText"), "30");
        gm.fireRate = c.fireRate;
        if (c.key) f.input.setKey(Key::J, true);
        else gm.onShootButtonPress(0);
        f.seconds(c.held);
        if (c.key) f.input.setKey(Key::J, false);
        else gm.onShootButtonReleased();
        f.seconds(1);
        EXPECT_EQ(gm.bulletCount, c.left) << c.fireRate << " " << c.held;
        EXPECT_EQ(f.text("BulletCountText"), plainDecimal(c.left));
    }
}

TEST(Weapons, AnEmptyGunIgnoresTheButtonUntilAPickupRefillsIt) {
    FlightLevel f;
    GunManager& gm = f.guns();
    gm.bulletCount = 2;
    gm.onShootButtonPress(0);
    f.seconds(3);
    EXPECT_EQ(gm.bulletCount, 0);
    EXPECT_EQ(f.text("BulletCountText"), "0");
    gm.onShootButtonPress(0);
    EXPECT_FALSE(gm.isShootingButtonPressed);
    gm.addBullets(10);
    gm.onShootButtonPress(0);
    f.seconds(0.1f);
    EXPECT_EQ(gm.bulletCount, 9);
}

TEST(Weapons, ABeamHitsTheTargetAheadAndShowsTheDamage) {
    FlightLevel f;
    aimAtFirstTarget(f);
    f.guns().onShootButtonPress(0);
    f.frames(3);
    f.guns().onShootButtonReleased();
    EXPECT_EQ(damageNumbers(f).count("10"), 1u);
    f.seconds(0.6f);
    EXPECT_FALSE(f.find("Target1"));  // shot down
    EXPECT_EQ(f.text("TargetsText"), "2");
}

TEST(Weapons, AMissileSpendsOneFliesToTheTargetAndShowsItsDamage) {
    FlightLevel f;
    aimAtFirstTarget(f);
    GunManager& gm = f.guns();
    f.input.pressKey(Key::K);
    f.frames(2);
    EXPECT_EQ(gm.MissilesCount, 3);
    EXPECT_EQ(f.text("MissilesCountText"), "3");
    EXPECT_EQ(f.count("Missile"), 1);
    gm.onShootButtonPress(1);  // reloading: refused, and nothing taken
    EXPECT_EQ(gm.MissilesCount, 3);
    f.seconds(1);
    EXPECT_EQ(f.count("Missile"), 0);
    EXPECT_EQ(damageNumbers(f).count("100"), 1u);
    EXPECT_EQ(f.count("Missilehit"), 1);
    f.seconds(2.5f);
    gm.MissilesCount = 1;
    gm.onShootButtonPress(1);
    EXPECT_EQ(f.text("MissilesCountText"), "0");
    f.seconds(3.1f);
    gm.onShootButtonPress(1);
    EXPECT_EQ(gm.MissilesCount, 0);
    EXPECT_EQ(f.text("MissilesCountText"), "0");
}

TEST(Weapons, TheGamepadFiresBothWeapons) {
    FlightLevel f;
    f.input.setGamepadButton(GamepadButton::RightShoulder, true);
    f.seconds(0.4f);
    f.input.setGamepadButton(GamepadButton::RightShoulder, false);
    f.input.setGamepadButton(GamepadButton::LeftShoulder, true);
    f.frames(2);
    EXPECT_EQ(f.guns().bulletCount, 28);
    EXPECT_EQ(f.guns().MissilesCount, 3);
}

// Each crate refills its own count once, however many of the bike's colliders pass through it,
// on the ground or in the air, and is gone a second later.
TEST(Weapons, PickupsRefillTheirCountOnce) {
    struct Case {
        const char* crate;
        Vec3 at;
        bool flying;
        float bullets, missiles;
        const char* text;
        const char* shows;
    };
    const Case cases[] = {{"BulletCrate", {0, 0.1f, 49}, false, 40, 4, "BulletCountText", "40"},
                          {"MissileCrate", {0, 0.1f, 79}, false, 30, 6, "MissilesCountText", "6"},
                          {"AirBulletCrate", {0, 21.5f, 230}, true, 40, 4, "BulletCountText", "40"},
                          {"AirMissileCrate", {8, 21.5f, 320}, true, 30, 6, "MissilesCountText", "6"}};
    for (const Case& c : cases) {
        FlightLevel f;
        if (c.flying) f.flyAt(c.at);
        else f.placeBike(c.at, 0, {0, 0, 12});
        f.seconds(2.5f);
        EXPECT_EQ(f.guns().bulletCount, c.bullets) << c.crate;
        EXPECT_EQ(f.guns().MissilesCount, c.missiles) << c.crate;
        EXPECT_EQ(f.text(c.text), c.shows) << c.crate;
        EXPECT_FALSE(f.find(c.crate)) << c.crate;
    }
}

// Two crates to shoot at, 10 and 20 m ahead of the origin along +Z, far from the scene's own.
struct TwoTargets {
    Enemy* near = nullptr;
    Enemy* far = nullptr;
    explicit TwoTargets(FlightLevel& f) {
        for (float z : {10.0f, 20.0f}) {
            GameObject& o = f.world->createObject(z < 15 ? "Near" : "Far");
            o.transform().setPosition({0, 200, z});
            o.addComponent<BoxCollider>()->setSize({2, 2, 2});
            (z < 15 ? near : far) = o.addComponent<Enemy>();
        }
        f.frames(1);
    }
};

Ref<GameObject> hitTemplate(FlightLevel& f) { return f.guns().currentGun->missile->getComponent<Missile>()->hitReport; }

Hit* onlyHit(FlightLevel& f) {
    auto hits = f.world->findObjectsOfType<Hit>();
    return hits.size() == 1 ? hits.front() : nullptr;
}

TEST(Weapons, AMissileThatReachesTwoTargetsInOneFrameHitsTheNearer) {
    FlightLevel f;
    TwoTargets t(f);
    f.world->beginBatch();
    GameObject& o = f.world->createObject("FastMissile");
    o.transform().setPosition({0, 200, 0});
    auto* m = o.addComponent<Missile>();
    m->speed = 3000;  // 50 m in a frame
    m->damage = 7;
    m->enemies = {Ref<Enemy>(t.far), Ref<Enemy>(t.near)};
    m->hitReport = hitTemplate(f);
    f.world->endBatch();
    f.frames(1);
    Hit* hit = onlyHit(f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->text, "7");
    EXPECT_NEAR(hit->transform().position().z, 10.0f, 0.01f);
    EXPECT_FALSE(f.find("FastMissile"));
}

// A beam that misses both ends on its own end, unless a target is under the pointer: then it
// ends 1.4 m over that one, with the damage number 0.6 m above.
TEST(Weapons, ABeamThatMissesEndsOverATargetUnderThePointer) {
    for (bool aimed : {false, true}) {
        FlightLevel f;
        TwoTargets t(f);
        t.far->targeted = aimed;
        f.world->beginBatch();
        GameObject& o = f.world->createObject("Beam");
        o.transform().setPosition({0, 200, 0});
        o.addComponent<LineRenderer>();
        auto* beam = o.addComponent<RayShot>();
        beam->enemies = {Ref<Enemy>(t.near), Ref<Enemy>(t.far)};
        beam->endPos = {30, 200, 0};  // off to the side of both
        beam->hitReport = hitTemplate(f);
        f.world->endBatch();
        f.frames(1);
        const Vec3 end = o.getComponent<LineRenderer>()->positions.at(1);
        if (aimed) {
            EXPECT_NEAR(glm::length(end - Vec3(0, 201.4f, 20)), 0.0f, 0.01f);
            ASSERT_TRUE(onlyHit(f));
        } else {
            EXPECT_NEAR(glm::length(end - Vec3(30, 200, 0)), 0.0f, 0.01f);
            EXPECT_FALSE(onlyHit(f));
        }
    }
}

TEST(Weapons, ADamageNumberFadesAfterItsFadeTime) {
    FlightLevel f;
    GameObject& o = f.world->createObject("Number");
    GameObject& face = f.world->createObject("Face", &o.transform());
    auto* mesh = face.addComponent<TextMesh>();
    auto* hit = o.addComponent<Hit>();
    hit->yellow = Ref<GameObject>(&face);
    hit->fadeTime = 1;
    hit->fadeSpeed = 1;
    hit->lifespan = 5;
    hit->text = "25";
    f.seconds(1.5f);
    EXPECT_NEAR(mesh->color.a, 0.5f, 0.03f);
    EXPECT_EQ(mesh->text, "25");
    f.seconds(0.5f);
    EXPECT_NEAR(mesh->color.a, 0.0f, 0.03f);
}

TEST(Weapons, APointerOverAnEnemyAimsAtItAndShowsTheCrosshair) {
    FlightLevel f;
    Enemy& target = *f.find("Target2")->getComponent<Enemy>();
    target.onMouseEnter();
    EXPECT_TRUE(target.targeted);
    EXPECT_EQ(f.input.cursor().image, "crosshair");
    target.onMouseExit();
    EXPECT_FALSE(target.targeted);
    EXPECT_EQ(f.input.cursor().image, "");
}

TEST(TruckFlip, LogsOnceForEachStretchTiltedInTheExpertMode) {
    test::TestWorld w;
    w.prefs.setInt("mode", 1);
    w->createObject("GameController").setTag("GameController");
    GameObject& bike = w->createObject("Bike");
    bike.setTag("Player");
    w->createObject("Watch").addComponent<truckflip>();
    w.frames(10 * 60 + 6);
    bike.transform().setEulerAngles({0, 0, 90});
    w.frames(4 * 60 + 6);
    auto logged = [&] {
        int n = 0;
        for (const auto& l : w.log.captured()) n += l == "level fail due to rotation";
        return n;
    };
    EXPECT_EQ(logged(), 1);
    bike.transform().setEulerAngles({0, 0, 0});
    w.frames(2);
    bike.transform().setEulerAngles({90, 0, 0});
    w.frames(2);
    EXPECT_EQ(logged(), 2);
}

} // namespace
} // namespace rr
