#include "game/replay/ReplaySetup.h"

#include <fmt/format.h>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/replay/LevelClearRecords.h"
#include "game/replay/ReplayPhase.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/ReplayRecorder.h"

namespace rr {

namespace {

// Class-wide: where this world keeps its replay files.
struct ReplayFolder {
    std::string path;
};

void runFinished(World& world, const Replay& run) {
    BestRuns best = bestRuns(world);
    std::string error;
    LastRun& last = lastRun(world);
    last.outcome = best.record(run, error);
    last.replay = run;
    if (!error.empty()) world.log().write(error);
    if (!run.cleared()) return;
    world.log().write(fmt::format("Replay: level {} cleared in {} s{}", run.buildIndex,
                                  plainDecimal(static_cast<float>(std::round(run.clearTime * 100) / 100)),
                                  last.outcome.newBest ? ", a new best time" : ""));
    if (LevelClearRecords* panel = world.findObjectOfType<LevelClearRecords>(true)) panel->show(run, last.outcome);
}

} // namespace

ReplayRecorder& installReplayRecording(World& world, const std::string& contentRoot, uint32_t seed,
                                       const std::string& folder) {
    world.classWide<ReplayFolder>().path = folder;
    ReplayRecorder& recorder = world.addModule<ReplayRecorder>(world, contentRoot, seed);
    recorder.finished = [&world](const Replay& run) { runFinished(world, run); };
    return recorder;
}

ReplayPlayer& installReplayPlayback(World& world, Replay replay) {
    ReplayPlayer& player = world.addModule<ReplayPlayer>(world);
    player.play(std::move(replay));
    return player;
}

void addReplayPhase(World& world) {
    GameObject& o = world.createObject("ReplayPhase");
    world.dontDestroyOnLoad(o);
    o.addComponent<ReplayPhase>();
}

LastRun& lastRun(World& world) { return world.classWide<LastRun>(); }

BestRuns bestRuns(World& world) { return BestRuns(world.prefs(), world.classWide<ReplayFolder>().path); }

} // namespace rr
