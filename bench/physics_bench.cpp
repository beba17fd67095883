// Costs of the physics world: one step of a level-sized scene with a wheeled body, and ray
// tests against it.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/FakePlatform.h"
#include "engine/prefs/MemoryPrefsStore.h"

namespace rr {
namespace {

// A floor, 500 static colliders along a track (boxes, spheres, ramps, wedges), and a car on
// four wheels driving down it.
struct TrackScene {
    MemoryPrefsStore prefs;
    FakePlatform platform;
    Log log;
    World world{prefs, platform, log};
    PhysicsWorld& physics = world.addModule<PhysicsWorld>(world);
    std::vector<WheelCollider*> wheels;

    TrackScene() {
        log.setEcho(false);
        GameObject& floor = world.createObject("floor");
        floor.transform().setPosition({0, -0.5f, 500});
        floor.addComponent<BoxCollider>()->setSize({60, 1, 1200});
        for (int i = 0; i < 500; ++i) {
            GameObject& o = world.createObject("prop");
            const float side = i % 2 ? 6.0f : -6.0f;
            o.transform().setPosition({side + (i % 7) * 0.5f, 0.5f, 2.0f * i});
            switch (i % 4) {
            case 0: o.addComponent<BoxCollider>(); break;
            case 1: o.addComponent<SphereCollider>(); break;
            case 2: o.addComponent<MeshCollider>()->setShape(ShapeKind::CurvedRamp); break;
            default: o.addComponent<MeshCollider>()->setShape(ShapeKind::Wedge); break;
            }
        }
        GameObject& car = world.createObject("car");
        car.transform().setPosition({0, 0.8f, 0});
        car.addComponent<BoxCollider>()->setSize({1.8f, 0.5f, 4});
        car.addComponent<Rigidbody>()->setMass(1000);
        for (float x : {-0.9f, 0.9f})
            for (float z : {-1.5f, 1.5f}) {
                GameObject& w = world.createObject("wheel", &car.transform());
                w.transform().setLocalPosition({x, -0.2f, z});
                auto* wc = w.addComponent<WheelCollider>();
                wc->radius = 0.4f;
                wc->motorTorque = 200;
                wheels.push_back(wc);
            }
        for (int i = 0; i < 50; ++i) physics.fixedStep(0.02f);
    }
};

void PhysicsStep(benchmark::State& state) {
    TrackScene scene;
    for (auto _ : state) scene.physics.fixedStep(0.02f);
}
BENCHMARK(PhysicsStep);

// 1,000 rays down onto the track, spread along it, nearest hit each.
void RaysPerThousand(benchmark::State& state) {
    TrackScene scene;
    int hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            const float z = static_cast<float>(i);
            hits += scene.physics.raycast({-6.0f + (i % 13), 10, z}, {0, -1, 0}, 20).has_value();
        }
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(RaysPerThousand);

} // namespace
} // namespace rr
