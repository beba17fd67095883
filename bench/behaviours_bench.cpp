// Ten thousand props each turned by RotattionScript, one headless frame at a time: the cost
// of a spinning prop per frame, dispatch included.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/FakePlatform.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "game/behaviours/SpinningProps.h"

namespace rr {
namespace {

constexpr int kProps = 10000;

void BM_RotattionScriptFrame(benchmark::State& state) {
    Log log;
    log.setEcho(false);
    MemoryPrefsStore prefs;
    FakePlatform platform{&log};
    World world(prefs, platform, log, 1);
    for (int i = 0; i < kProps; ++i) {
        GameObject& o = world.createObject("Prop");
        o.transform().setPosition({static_cast<float>(i % 100), 0, static_cast<float>(i / 100)});
        o.addComponent<RotattionScript>();
    }
    world.step(1.0f / 60.0f);  // every start runs here
    for (auto _ : state) world.step(1.0f / 60.0f);
    state.counters["per_object"] =
        benchmark::Counter(kProps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RotattionScriptFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace rr
