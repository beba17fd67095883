// What replays cost a frame: recording a run (its input changes, the run hash and the ghost
// poses), the frame a run ends in (its files handed to the writer), and a ghost of the best run
// following its poses. The recorder's cost is the difference between a career level's frame
// recorded and not; the others are measured alone.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "app/RegisterAll.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/FakePlatform.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiModule.h"
#include "game/replay/BestRuns.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplayGhost.h"
#include "game/replay/ReplayWriter.h"
#include "game/replay/ReplaySetup.h"
#include "game/vehicle/AutoRider.h"

namespace rr {
namespace {

struct Services {
    Log log;
    MemoryPrefsStore prefs;
    FakePlatform platform{&log};
    Services() { log.setEcho(false); }
};

// 15 s of career level 1 ridden by the bot; argument 1 records the run, 0 does not.
void LevelFrameRecorded(benchmark::State& state) {
    constexpr int kFrames = 900;
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<Services>();
        auto w = std::make_unique<World>(s->prefs, s->platform, s->log, 0);
        Registry registry;
        registerAllTypes(registry);
        w->setComponentCopier(&registry);
        if (state.range(0)) installReplayRecording(*w, RR_CONTENT_DIR, 0, "");
        w->addModule<Input>();
        w->addModule<PhysicsWorld>(*w);
        w->addModule<UiModule>(*w);
        SceneManager& scenes = w->addModule<SceneManager>(*w, registry, RR_CONTENT_DIR);
        if (state.range(0)) addReplayPhase(*w);
        GameObject& bot = w->createObject("AutoRider");
        w->dontDestroyOnLoad(bot);
        bot.addComponent<AutoRider>();
        if (!scenes.loadSceneNow(1)) {
            state.SkipWithError("the level did not load");
            break;
        }
        for (int i = 0; i < 5; ++i) w->step(1.0f / 60.0f);
        state.ResumeTiming();
        for (int i = 0; i < kFrames; ++i) w->step(1.0f / 60.0f);
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    state.counters["per_frame"] =
        benchmark::Counter(kFrames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(LevelFrameRecorded)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The frame a 3-minute window run (a frame time of its own each frame, a key change every
// half second) ends in, a new best: argument 1 hands it to the best runs and their writer, as
// the game does; 0 encodes and writes its two files there and then, for comparison.
void RunEndFrame(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("rr_bench_" + std::to_string(::getpid()));
    auto run = std::make_shared<Replay>();
    run->buildIndex = 1;
    for (int i = 0; i < 180 * 60; ++i) {
        ReplayFrame f;
        f.delta = 0.0166f + static_cast<float>(i % 13) * 1e-5f;
        if (i % 30 == 0) f.early.push_back({InputEvent::Kind::Key, static_cast<uint8_t>(i % 7), i % 60 == 0, {}});
        run->frames.push_back(std::move(f));
    }
    run->clearFrame = static_cast<int>(run->frames.size());
    run->clearTime = 180;
    MemoryPrefsStore prefs;
    ReplayWriter writer;
    BestRuns best(prefs, dir.string(), &writer);
    std::string error;
    for (auto _ : state) {
        if (state.range(0)) {
            benchmark::DoNotOptimize(best.record(run));
        } else {
            saveReplay(*run, best.lastRunFile(), error);
            saveReplay(*run, best.bestRunFile(1, 0), error);
        }
        state.PauseTiming();
        writer.finish();
        prefs.deleteAll();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(RunEndFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A ghost following a 3-minute best run, one frame per iteration.
void GhostFrame(benchmark::State& state) {
    Services s;
    World w(s.prefs, s.platform, s.log, 0);
    Replay best;
    for (int i = 0; i < 180 * 60 / kGhostEvery; ++i)
        best.ghost.push_back({{0.1f * static_cast<float>(i), 1, static_cast<float>(i)}, glm::angleAxis(0.01f * static_cast<float>(i), Vec3(0, 1, 0))});
    ReplayGhost* ghost = ReplayGhost::spawn(w, best);
    int frame = 1;
    for (auto _ : state) {
        ghost->follow(frame);
        frame = frame % (180 * 60) + 1;
        benchmark::DoNotOptimize(ghost->transform().position());
    }
}
BENCHMARK(GhostFrame);

} // namespace
} // namespace rr
