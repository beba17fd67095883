#include "game/replay/ReplayPlayer.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/common/PrefsKeys.h"
#include "game/play/GameControllerScript.h"
#include "game/replay/ContentVersion.h"

namespace rr {

void ReplayPlayer::play(Replay replay, const GameControllerScript* running) {
    replay_ = std::move(replay);
    notThisLevel_ = Ref<GameControllerScript>(const_cast<GameControllerScript*>(running));
    playing_ = true;
    started_ = done_ = false;
    if (Input* input = world_.module<Input>()) input->setWindowEventsClosed(true);
    frame_ = 0;
    outcome_ = {};
}

std::optional<std::string> ReplayPlayer::refusal(const Replay& replay, const std::string& contentRoot) {
    const uint64_t here = contentVersion(contentRoot, replay.buildIndex);
    if (here == 0) return fmt::format("was recorded on level {}, which this game does not have", replay.buildIndex);
    if (here != replay.contentHash)
        return fmt::format("was recorded on another version of level {} (content {:016x}, this game has {:016x}); "
                           "it would not ride the same, so it is not played",
                           replay.buildIndex, replay.contentHash, here);
    return std::nullopt;
}

void ReplayPlayer::prepareWorld(World& world, const Replay& replay) {
    world.prefs().setInt(keys::kSelectedVehicle, replay.bike);
    world.prefs().setInt(keys::kMode, replay.mode);
}

void ReplayPlayer::beginFrame() {
    if (!active()) return;
    Input* input = world_.module<Input>();
    if (input) input->setWindowEventsClosed(true);
    if (!started_) {
        GameControllerScript* level = RunTracker::runningLevel(world_);
        if (!level || level == notThisLevel_.get()) return;
        started_ = true;
        // The clock and the draws as they stood when the run began (a world that has run).
        Time& t = world_.time();
        t.time = replay_.start.time;
        t.fixedTime = replay_.start.fixedTime;
        t.unscaledTime = replay_.start.unscaledTime;
        t.frameCount = replay_.start.frameCount;
        if (!replay_.start.random.empty()) world_.random().setState(replay_.start.random);
        if (input) input->clear();
        tracker_.begin(world_, *level);
    }
    ++frame_;
    if (frame_ > static_cast<int>(replay_.frames.size())) return;
    if (input)
        for (const InputEvent& e : replay_.frames[frame_ - 1].early) input->apply(e);
}

void ReplayPlayer::updateBegins() {
    if (!started_ || !active() || frame_ > static_cast<int>(replay_.frames.size())) return;
    const ReplayFrame& f = replay_.frames[frame_ - 1];
    if (Input* input = world_.module<Input>())
        for (const InputEvent& e : f.late) input->apply(e);
    for (const ReplayCall& c : f.calls) {
        GameControllerScript* level = RunTracker::runningLevel(world_);
        if (level && c.op == ReplayCall::Op::SelectControls) level->selectControls(c.arg);
    }
}

void ReplayPlayer::endOfFrame() {
    if (!started_ || !active()) return;
    tracker_.endFrame(world_, frame_);
    if (frame_ < static_cast<int>(replay_.frames.size())) return;
    done_ = true;
    // The game is the player's again from here, the level-clear panel as the run left it.
    if (Input* input = world_.module<Input>()) input->setWindowEventsClosed(false);
    outcome_.frames = frame_;
    outcome_.clearFrame = tracker_.clearFrame();
    outcome_.clearTime = tracker_.clearTime();
    outcome_.stateHash = tracker_.finalHash(world_);
    outcome_.matches = outcome_.clearFrame == replay_.clearFrame && outcome_.clearTime == replay_.clearTime &&
                       outcome_.stateHash == replay_.stateHash;
    const std::string clear = outcome_.clearFrame > 0 ? fmt::format("cleared in {:.2f} s", outcome_.clearTime) : "not cleared";
    world_.log().write(fmt::format("Replay: played level {} to its end: {}, state hash {:016x}, {}", replay_.buildIndex,
                                   clear, outcome_.stateHash, outcome_.matches ? "as recorded" : "NOT as recorded"));
    if (finished) finished(outcome_);
}

float ReplayPlayer::nextDelta(float otherwise) const {
    if (!active()) return otherwise;
    const size_t next = started_ ? static_cast<size_t>(frame_) : 0;
    if (!started_) {
        const GameControllerScript* level = RunTracker::runningLevel(world_);
        if (!level || level == notThisLevel_.get()) return otherwise;
    }
    return next < replay_.frames.size() ? replay_.frames[next].delta : otherwise;
}

} // namespace rr
