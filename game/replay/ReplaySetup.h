#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/replay/BestRuns.h"
#include "game/replay/Replay.h"

namespace rr {

class World;
class ReplayRecorder;
class ReplayPlayer;

// What the last finished run of this world came to, for the level-clear panel.
struct LastRun {
    std::shared_ptr<const Replay> replay;
    BestRuns::Outcome outcome;
};

// Every level run of `world` is recorded; each finished run is written to `folder` (none when
// empty) as the last run, and a faster clear becomes the level's best. Call before the input
// module is added.
ReplayRecorder& installReplayRecording(World& world, const std::string& contentRoot, uint32_t seed,
                                       const std::string& folder);
// `replay` plays in `world` instead of the player's input; its clear is shown against the best
// run kept in `folder` (none when empty). Call before the input module is added; the caller
// checks ReplayPlayer::refusal first.
ReplayPlayer& installReplayPlayback(World& world, Replay replay, const std::string& folder);
// The object whose update opens each frame's update phase for both; make it before any other.
void addReplayPhase(World& world);

// The world's record of its runs: the last one and the best times.
LastRun& lastRun(World& world);
BestRuns bestRuns(World& world);
// The window lost (true) or regained the focus. While a replay plays, the game hears nothing
// of it (the run's own pauses are in its recording; the replay plays on); otherwise the game
// pauses or resumes, and the run being recorded notes it.
void applicationPause(World& world, bool paused);
// The replay files written since the last call are told of (a new best's time is stored then);
// once a frame.
void deliverReplayWrites(World& world);
// Waits for every replay file asked for and tells of them: before the game ends.
void finishReplayWrites(World& world);

} // namespace rr
