// Navigation: baking the mesh of a shipped career level, and a frame of 100 agents walking
// a floor with obstacles in one crowd.
#include <benchmark/benchmark.h>

#include "app/RegisterAll.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/platform/FakePlatform.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneManager.h"

namespace rr {
namespace {

// Members are destroyed in reverse order, so the world goes first, while the log, preferences and
// platform it was built on still exist; the platform in turn holds the log's address.
struct Fixture {
    Log log;
    MemoryPrefsStore prefs;
    FakePlatform platform{&log};
    World world{prefs, platform, log, 1};
    Fixture() { log.setEcho(false); }
};

void BM_BakeCareerLevel(benchmark::State& state) {
    Fixture f;
    Registry registry;
    registerAllTypes(registry);
    f.world.setComponentCopier(&registry);
    f.world.addModule<PhysicsWorld>(f.world);
    auto& scenes = f.world.addModule<SceneManager>(f.world, registry, RR_CONTENT_DIR);
    if (!scenes.loadSceneNow(static_cast<int>(state.range(0)))) {
        state.SkipWithError("the career level did not load");
        return;
    }
    Navigation& nav = Navigation::of(f.world);
    // The world is not stepped between iterations, so each one bakes the same freshly loaded level
    // again.
    for (auto _ : state) nav.bake();
    state.counters["polygons"] = nav.polygonCount();
}
BENCHMARK(BM_BakeCareerLevel)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_HundredAgentsFrame(benchmark::State& state) {
    Fixture f;
    GameObject& floor = f.world.createObject("Floor");
    // The box is 1 thick, so centring it at -0.5 puts its top at y = 0, where the agents and their
    // destinations are placed.
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<BoxCollider>()->setSize({120, 1, 120});
    // Blocks stand 8 apart and are 4 wide, from x = -44 to 44. Their z centres alternate between
    // -20 and 20 and they are 30 deep, which leaves a clear lane from z = -5 to 5.
    for (int i = 0; i < 12; ++i) {
        GameObject& block = f.world.createObject("Block");
        block.transform().setPosition({-44.0f + 8 * i, 1, (i % 2 ? 20.0f : -20.0f)});
        block.addComponent<BoxCollider>()->setSize({4, 2, 30});
    }
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 100; ++i) {
        GameObject& o = f.world.createObject("Agent");
        // Ten columns 11 apart and ten rows 1.2 apart: agent 37 starts at x = 27, z = -51.4. The
        // last row is at z = -44.2, short of the blocks, which begin at z = -35.
        o.transform().setPosition({-50.0f + (i % 10) * 11, 0, -55.0f + (i / 10) * 1.2f});
        agents.push_back(o.addComponent<NavMeshAgent>());
    }
    f.world.step(1.0f / 60.0f);
    Random& random = f.world.random();
    auto sendOn = [&](NavMeshAgent& a) {
        // Targets stay 5 inside the floor's edges, which are at 60 either way.
        a.setDestination({random.range(-55.0f, 55.0f), 0, random.range(-55.0f, 55.0f)});
    };
    for (NavMeshAgent* a : agents) sendOn(*a);
    for (int i = 0; i < 120; ++i) f.world.step(1.0f / 60.0f);  // paths planned, crowd under way
    for (auto _ : state) {
        f.world.step(1.0f / 60.0f);
        state.PauseTiming();
        // Agents within 1 of their target get a new one, so the crowd keeps walking however many
        // iterations run. The timer is paused for this loop, but work a new target causes in the
        // next step is timed.
        for (NavMeshAgent* a : agents)
            if (a->remainingDistance() < 1) sendOn(*a);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HundredAgentsFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace rr
