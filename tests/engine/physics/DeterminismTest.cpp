// The same scene and the same inputs give bit-identical poses, in two worlds of one process,
// and the same poses as every other build of this code: the hash of a fixed run is pinned.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/core/DrawnPose.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "tests/support/TestWorld.h"

namespace rr::test {
namespace {

// A car driven by a changing input, a tumbling stack of boxes and balls, a curved ramp.
class Scene {
public:
    Scene() {
        auto& floor = w->createObject("floor");
        floor.transform().setPosition({0, -0.5f, 0});
        floor.addComponent<BoxCollider>()->setSize({200, 1, 200});
        auto& ramp = w->createObject("ramp");
        ramp.transform().setPosition({0, 0, 30});
        ramp.addComponent<MeshCollider>()->setShape(ShapeKind::CurvedRamp);
        for (int i = 0; i < 12; ++i) {
            auto& o = w->createObject("piece");
            o.transform().setPosition({0.3f * (i % 3), 0.6f + 1.1f * i, 5 + 0.2f * (i % 2)});
            if (i % 3 == 0) o.addComponent<SphereCollider>();
            else o.addComponent<BoxCollider>();
            bodies.push_back(o.addComponent<Rigidbody>());
        }
        auto& car = w->createObject("car");
        car.transform().setPosition({4, 1, 0});
        car.addComponent<BoxCollider>()->setSize({1.8f, 0.5f, 4});
        bodies.push_back(car.addComponent<Rigidbody>());
        bodies.back()->setMass(1000);
        for (float x : {-0.9f, 0.9f})
            for (float z : {-1.5f, 1.5f}) {
                auto& o = w->createObject("wheel", &car.transform());
                o.transform().setLocalPosition({x, -0.2f, z});
                wheels.push_back(o.addComponent<WheelCollider>());
                wheels.back()->radius = 0.4f;
            }
    }

    // One step with step number `s`'s inputs, then every body's pose into the hash.
    void step(int s) {
        for (size_t i = 0; i < wheels.size(); ++i) {
            wheels[i]->motorTorque = (s / 500) % 2 ? 300.0f : -150.0f;
            if (i >= 2) wheels[i]->steerAngle = 25.0f * std::sin(s * 0.003f);
        }
        if (s % 1000 == 0) bodies[s / 1000 % 12]->addForce({0, 400, 50}, ForceMode::Impulse);
        physics.fixedStep(0.02f);
        // What a windowed run's renderer and chase camera read between steps; reading it
        // must leave the simulation alone.
        if (physics.interpolates())
            for (Rigidbody* rb : bodies) drawn += drawnPose(rb->transform()).position;
        for (Rigidbody* rb : bodies) {
            const Vec3 p = rb->transform().position();
            const Quat q = rb->transform().rotation();
            for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) {
                uint32_t bits;
                std::memcpy(&bits, &f, sizeof bits);
                hash = (hash ^ bits) * 1099511628211ull;
            }
        }
    }

    TestWorld w;
    PhysicsWorld& physics = w->addModule<PhysicsWorld>(*w);
    std::vector<Rigidbody*> bodies;
    std::vector<WheelCollider*> wheels;
    uint64_t hash = 1469598103934665603ull;
    Vec3 drawn{0, 0, 0};
};

// The hash of 10,000 steps of Scene. Every build type gives it (Release at -O3, -O2, Asan at
// -O0; g++ and clang): all keep -ffp-contract=off, and x86-64 does its float arithmetic in
// SSE, never x87. Bullet is Debian's library, the same binary under every build type.
// If this fails after a change meant to move the bodies (the step, the shapes, the scene
// above, a new Bullet package), check that the new motion is right, then put the new value
// here and say why in the commit. If it fails after a change not meant to (a refactoring, a
// compiler flag, a new build type), find the drift instead of updating the value.
constexpr uint64_t kGoldenHash = 0x8ac4274790dae551ull;

TEST(Determinism, TwoWorldsSteppedSideBySideStayBitIdenticalAndGiveThePinnedHash) {
    // Interleaved, so that anything the two worlds shared would show. The second is drawn
    // between its steps as a windowed run is, which must leave its simulation alone.
    Scene a, b;
    b.physics.setInterpolates(true);
    for (int s = 0; s < 10000; ++s) {
        a.step(s);
        b.step(s);
    }
    EXPECT_EQ(a.hash, b.hash);
    EXPECT_NE(b.drawn, Vec3(0, 0, 0)) << "drawn poses were read";
    EXPECT_GT(glm::length(a.bodies.back()->transform().position()), 20) << "the car went somewhere";
    EXPECT_EQ(a.hash, kGoldenHash) << std::hex << "hash 0x" << a.hash;
}

} // namespace
} // namespace rr::test
