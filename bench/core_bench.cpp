// Per-frame costs of the engine core: dispatching update, scheduled calls, lookups by type,
// and a whole headless frame of a shipped career level.
#include <benchmark/benchmark.h>

#include "app/RegisterAll.h"
#include "engine/core/InterfaceRef.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/FakePlatform.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiModule.h"
#include "game/vehicle/AutoRider.h"

namespace rr {
namespace {

struct Spinner : Behaviour {
    float angle = 0;
    void update() override { angle += 1.0f; }
};
struct Counter : Behaviour {
    int n = 0;
    void update() override { ++n; }
};
struct Mover : Behaviour {
    float x = 0;
    void update() override { x += 0.5f; }
};
struct Caller : Behaviour {
    int calls = 0;
    void call() { ++calls; }
};

struct BenchWorld {
    MemoryPrefsStore prefs;
    FakePlatform platform;
    Log log;
    World world{prefs, platform, log};
    BenchWorld() { log.setEcho(false); }
};

// Only the update phase: the components mixed, three types in turn, on 10,000 objects.
void UpdateDispatch(benchmark::State& state) {
    BenchWorld b;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        GameObject& o = b.world.createObject("o");
        switch (i % 3) {
        case 0: o.addComponent<Spinner>(); break;
        case 1: o.addComponent<Counter>(); break;
        default: o.addComponent<Mover>(); break;
        }
    }
    b.world.step(1.0f / 60.0f);  // starts everything
    b.world.time().timeScale = 0;  // no fixed steps: the frame is mostly update
    for (auto _ : state) b.world.step(1.0f / 60.0f);
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(UpdateDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Scheduling 10,000 calls and firing them all in one frame.
void ScheduleAndFire(benchmark::State& state) {
    BenchWorld b;
    const int n = static_cast<int>(state.range(0));
    std::vector<Caller*> callers;
    for (int i = 0; i < 100; ++i) callers.push_back(b.world.createObject("c").addComponent<Caller>());
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) callers[static_cast<size_t>(i % 100)]->invoke(&Caller::call, 0.0f);
        b.world.step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(ScheduleAndFire)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One component of a type among `n` objects of three other types, as the level controller sits
// among a level's scenery: its lookup must not grow with the scene.
class Lonely : public Behaviour {};
class Reviewer {
public:
    virtual ~Reviewer() = default;
};
class LonelyReviewer : public Behaviour, public Reviewer {};

void fillScene(BenchWorld& b, int n) {
    for (int i = 0; i < n; ++i) {
        GameObject& o = b.world.createObject("o");
        switch (i % 3) {
        case 0: o.addComponent<Spinner>(); break;
        case 1: o.addComponent<Counter>(); break;
        default: o.addComponent<Mover>(); break;
        }
        if (i == n / 2) {
            o.addComponent<Lonely>();
            o.addComponent<LonelyReviewer>();
        }
    }
}

void FindObjectsOfTypeOneLive(benchmark::State& state) {
    BenchWorld b;
    fillScene(b, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(b.world.findObjectsOfType<Lonely>());
}
BENCHMARK(FindObjectsOfTypeOneLive)->RangeMultiplier(10)->Range(100, 100000);

void FindInterfaceOneLive(benchmark::State& state) {
    BenchWorld b;
    fillScene(b, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(findInterface<Reviewer>(b.world));
}
BENCHMARK(FindInterfaceOneLive)->RangeMultiplier(10)->Range(100, 100000);

// A headless frame of a shipped career level (the build index is the argument) with the riding
// bot on the bike, as `ramprider --headless --scene N --autoplay` runs it: each iteration loads
// the level and runs its first frames (the level's start, not timed), then rides 15 s. No audio
// device, no window.
void CareerLevelFrame(benchmark::State& state) {
    constexpr int kFrames = 900;
    for (auto _ : state) {
        state.PauseTiming();
        auto b = std::make_unique<BenchWorld>();
        Registry registry;
        registerAllTypes(registry);
        World& w = b->world;
        w.setComponentCopier(&registry);
        w.addModule<Input>();
        w.addModule<PhysicsWorld>(w);
        w.addModule<UiModule>(w);
        SceneManager& scenes = w.addModule<SceneManager>(w, registry, RR_CONTENT_DIR);
        GameObject& bot = w.createObject("AutoRider");
        w.dontDestroyOnLoad(bot);
        bot.addComponent<AutoRider>();
        if (!scenes.loadSceneNow(static_cast<int>(state.range(0)))) {
            state.SkipWithError("the level did not load");
            break;
        }
        for (int i = 0; i < 5; ++i) w.step(1.0f / 60.0f);
        state.ResumeTiming();
        for (int i = 0; i < kFrames; ++i) w.step(1.0f / 60.0f);
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
    }
    state.counters["per_frame"] = benchmark::Counter(kFrames, benchmark::Counter::kIsIterationInvariantRate |
                                                                           benchmark::Counter::kInvert);
    state.counters["x_real_time"] = benchmark::Counter(kFrames / 60.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(CareerLevelFrame)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace rr
