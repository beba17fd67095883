// Per-frame costs of the engine core: dispatching update, and scheduled calls.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/FakePlatform.h"
#include "engine/prefs/MemoryPrefsStore.h"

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

} // namespace
} // namespace rr
