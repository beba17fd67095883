// The same scene and the same inputs give bit-identical poses, in two worlds of one process.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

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
};

TEST(Determinism, TwoWorldsSteppedSideBySideStayBitIdentical) {
    // Interleaved, so that anything the two worlds shared would show.
    Scene a, b;
    for (int s = 0; s < 10000; ++s) {
        a.step(s);
        b.step(s);
    }
    EXPECT_EQ(a.hash, b.hash);
    EXPECT_GT(glm::length(a.bodies.back()->transform().position()), 20) << "the car went somewhere";
}

} // namespace
} // namespace rr::test
