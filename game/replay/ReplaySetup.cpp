#include "game/replay/ReplaySetup.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/replay/LevelClearRecords.h"
#include "game/replay/ReplayBar.h"
#include "game/replay/ReplayGhost.h"
#include "game/replay/ReplayPhase.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/ReplayRecorder.h"
#include "game/replay/ReplayWriter.h"

namespace rr {

namespace {

// Class-wide: where this world keeps its replay files, and the writer that puts them there.
struct ReplayStore {
    std::string folder;
    std::unique_ptr<ReplayWriter> writer;
};

void runFinished(World& world, std::shared_ptr<const Replay> run) {
    BestRuns best = bestRuns(world);
    LastRun& last = lastRun(world);
    LevelClearRecords* panel = world.findObjectOfType<LevelClearRecords>(true);
    const MedalTimes medals = panel ? panel->medalTimes(run->buildIndex) : LevelClearRecords::defaultMedalTimes(run->buildIndex);
    last.outcome = best.record(run, medalFor(run->clearTime, medals),
                               [&log = world.log()](const std::string& error) { log.write(error); });
    last.replay = run;
    if (!run->cleared()) return;
    world.log().write(fmt::format("Replay: level {} cleared in {:.2f} s{}", run->buildIndex, run->clearTime,
                                  last.outcome.newBest ? ", a new best time" : ""));
    if (panel) panel->show(*run, last.outcome);
}

// A replay that has run to its clear shows the panel's texts as the run did, against the best.
void replayFinished(World& world, const Replay& replay, const ReplayOutcome& outcome) {
    if (outcome.clearFrame == 0) return;
    const BestRuns best = bestRuns(world);
    BestRuns::Outcome against;
    against.previousBest = best.bestTime(replay.buildIndex, replay.mode);
    std::string error;
    if (auto run = best.bestRun(replay.buildIndex, replay.mode, error)) against.previousSplits = run->splits;
    if (LevelClearRecords* panel = world.findObjectOfType<LevelClearRecords>(true)) panel->show(replay, against);
}

ReplayPlayer& addPlayer(World& world) {
    ReplayPlayer& player = world.addModule<ReplayPlayer>(world);
    player.finished = [&world, &player](const ReplayOutcome& o) { replayFinished(world, player.replay(), o); };
    return player;
}

} // namespace

ReplayRecorder& installReplayRecording(World& world, const std::string& contentRoot, uint32_t seed,
                                       const std::string& folder) {
    ReplayStore& store = world.classWide<ReplayStore>();
    store.folder = folder;
    if (!folder.empty() && !store.writer) store.writer = std::make_unique<ReplayWriter>();
    // A player waits too, for the level-clear panel's replay: ahead of the input, as the
    // recorder is, so a replayed change reaches the frame at the point where it was made.
    addPlayer(world);
    ReplayRecorder& recorder = world.addModule<ReplayRecorder>(world, contentRoot, seed);
    recorder.finished = [&world](std::shared_ptr<const Replay> run) { runFinished(world, std::move(run)); };
    recorder.started = [&world](const Replay& run) -> ReplayGhost* {
        std::string error;
        auto best = bestRuns(world).bestRun(run.buildIndex, run.mode, error);
        if (!error.empty()) world.log().write(error);
        // A ghost of another bike would ride differently (and of other content, a different
        // course: the recorder removes it once the content version is known).
        if (!best || best->bike != run.bike) return nullptr;
        return ReplayGhost::spawn(world, *best);
    };
    return recorder;
}

ReplayPlayer& installReplayPlayback(World& world, Replay replay, const std::string& folder) {
    world.classWide<ReplayStore>().folder = folder;
    ReplayPlayer& player = addPlayer(world);
    player.play(std::move(replay));
    return player;
}

void addReplayPhase(World& world) {
    GameObject& o = world.createObject("ReplayPhase");
    world.dontDestroyOnLoad(o);
    o.addComponent<ReplayPhase>();
    o.addComponent<ReplayBar>();
}

LastRun& lastRun(World& world) { return world.classWide<LastRun>(); }

BestRuns bestRuns(World& world) {
    ReplayStore& store = world.classWide<ReplayStore>();
    return BestRuns(world.prefs(), store.folder, store.writer.get());
}

void applicationPause(World& world, bool paused) {
    if (const ReplayPlayer* player = world.module<ReplayPlayer>(); player && player->active()) return;
    if (ReplayRecorder* recorder = world.module<ReplayRecorder>())
        recorder->noteCall({ReplayCall::Op::ApplicationPause, paused ? 1 : 0});
    world.applicationPause(paused);
}

void deliverReplayWrites(World& world) {
    if (ReplayWriter* writer = world.classWide<ReplayStore>().writer.get()) writer->deliver();
}

void finishReplayWrites(World& world) {
    if (ReplayWriter* writer = world.classWide<ReplayStore>().writer.get()) writer->finish();
}

} // namespace rr
