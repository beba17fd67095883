#pragma once
// A world with physics, the registry of every type the reference bike uses, a test course built
// in code and the reference bike copied from its template. Frames check that no body's pose
// ever turns into something that is not a number.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "app/RegisterAll.h"
#include "game/vehicle/PlayerBikeInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneManager.h"
#include "kit/bike/BikeController.h"
#include "kit/bike/BikeDynamics.h"
#include "kit/bike/RiderAnimation.h"
#include "tests/support/TestWorld.h"

namespace rr::test {

inline constexpr float kRampAngle = 20;

struct BikeRig {
    Registry registry;  // outlives the world, which copies through it
    TestWorld w;
    PhysicsWorld& physics;
    SceneManager& scenes;
    bool posesFinite = true;

    BikeRig()
        : physics((registerAll(registry), w->addModule<PhysicsWorld>(*w))),
          scenes(w->addModule<SceneManager>(*w, registry, RR_CONTENT_DIR)) {}

    // Every type: the shipped bike carries the game's own components (its gauges, its views,
    // the player's input) beside the kit's.
    static void registerAll(Registry& r) { registerAllTypes(r); }

    // A static box whose top face is centred at `top`, turned by `pitch` degrees about X.
    GameObject& slab(const std::string& name, const Vec3& top, const Vec3& size, float pitch = 0) {
        GameObject& o = w->createObject(name);
        const Quat q = fromEuler({pitch, 0, 0});
        o.transform().setPositionAndRotation(top - q * Vec3(0, size.y / 2, 0), q);
        o.addComponent<BoxCollider>()->setSize(size);
        return o;
    }

    // Flat ground along +Z with its top at y = 0, from z = -50 to 950, in tiles: ray tests
    // against one box hundreds of metres long lose their precision far from its centre.
    void flatGround() {
        for (int i = 0; i < 50; ++i) slab("Ground", {0, 0, -40.0f + 20.0f * i}, {40, 1, 20});
    }

    // From z = rampStart: a 20 degree ramp 8 m long, then a gap and a landing ramp going back down
    // at the same angle, and the flat beyond.
    void rampCourse(float rampStart) {
        flatGround();
        const float len = 8, rise = len * std::sin(glm::radians(kRampAngle)), run = len * std::cos(glm::radians(kRampAngle));
        // Negative X pitches a face up towards +Z.
        slab("Ramp", {0, rise / 2, rampStart + run / 2}, {4, 0.4f, len}, -kRampAngle);
        const float landing = rampStart + run + 9;
        slab("Table", {0, rise, landing + 2}, {4, 0.4f, 4});
        slab("Landing", {0, rise / 2, landing + 4 + run / 2}, {4, 0.4f, len}, kRampAngle);
    }

    GameObject& spawnBike(const Vec3& at, float heading = 0) {
        GameObject* t = scenes.loadTemplate("bikes/reference_bike.json");
        EXPECT_NE(t, nullptr) << "the reference bike template did not load";
        GameObject* bike = w->instantiate(*t, at, fromEuler({0, heading, 0}));
        // The tests fill the bike's input themselves; the player's keyboard stays out of it.
        if (auto* keys = bike->getComponent<PlayerBikeInput>()) keys->setEnabled(false);
        return *bike;
    }

    // Runs `seconds` of 1/60 s frames, calling `each` before every frame.
    void run(float seconds, const std::function<void()>& each = {}) {
        const int n = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < n; ++i) {
            if (each) each();
            w.frames(1);
            checkPoses();
        }
    }

    void checkPoses() {
        for (Rigidbody* rb : w->findObjectsOfType<Rigidbody>(true)) {
            const Vec3 p = rb->transform().position();
            const Quat q = rb->transform().rotation();
            const Vec3 v = rb->velocity();
            const bool ok = std::isfinite(p.x + p.y + p.z) && std::isfinite(q.w + q.x + q.y + q.z) &&
                            std::isfinite(v.x + v.y + v.z);
            if (!ok && posesFinite) ADD_FAILURE() << rb->gameObject().name() << " has a pose that is not a number";
            posesFinite = posesFinite && ok;
        }
    }
};

} // namespace rr::test
