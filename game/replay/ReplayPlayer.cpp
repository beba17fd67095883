/*
 * Feeds a recorded run back into a freshly loaded level and checks that it ends as it did before.
 * play() only arms the player; beginFrame() waits for the new level, restores the clock and random
 * state, then applies a frame's early input. updateBegins() applies the late input and the control
 * choices, and endOfFrame() lets the tracker follow and, after the last frame, compares results.
 * frame_ ties these together: it counts from 1, so frame n reads frames[n - 1]. Pointer positions
 * are mapped when the screen size differs from the recording's.
 */
#include "game/replay/ReplayPlayer.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "game/common/PrefsKeys.h"
#include "game/play/GameControllerScript.h"
#include "game/replay/ContentVersion.h"
#include "game/replay/UiTargetPath.h"

namespace rr {

void ReplayPlayer::play(Replay replay, const GameControllerScript* running) {
    replay_ = std::move(replay);
    notThisLevel_ = Ref<GameControllerScript>(const_cast<GameControllerScript*>(running));
    playing_ = true;
    started_ = done_ = false;
    // Closed already while the level loads, so that the window's events do not mix with the
    // recorded ones.
    if (Input* input = world_.module<Input>()) input->setWindowEventsClosed(true);
    frame_ = 0;
    recordedPointer_ = {0, 0};
    outcome_ = {};
}

// Content is compared before the bike, so a changed level is reported as such even when the bike
// differs too. A content hash of 0 stands for a level that is not there.
std::optional<std::string> ReplayPlayer::refusal(const Replay& replay, const std::string& contentRoot) {
    const LevelVersions here = levelVersions(contentRoot, replay.buildIndex, replay.bike);
    if (here.content == 0) return fmt::format("was recorded on level {}, which this game does not have", replay.buildIndex);
    if (here.content != replay.contentHash)
        return fmt::format("was recorded on another version of level {} (content {:016x}, this game has {:016x}); "
                           "it would not ride the same, so it is not played",
                           replay.buildIndex, replay.contentHash, here.content);
    if (here.bike != replay.bikeHash)
        return fmt::format("was recorded on another bike: bike {} of level {} is not the bike it rode (bike {:016x}, "
                           "this game has {:016x}); it would not ride the same, so it is not played",
                           replay.bike, replay.buildIndex, replay.bikeHash, here.bike);
    return std::nullopt;
}

void ReplayPlayer::prepareWorld(World& world, const Replay& replay) {
    world.prefs().setInt(keys::kSelectedVehicle, replay.bike);
    world.prefs().setInt(keys::kMode, replay.mode);
    GameControllerScript::shared(world).developerKeys = replay.developerKeys;
}

void ReplayPlayer::beginFrame() {
    if (!active()) return;
    Input* input = world_.module<Input>();
    if (input) input->setWindowEventsClosed(true);
    if (!started_) {
        GameControllerScript* level = RunTracker::runningLevel(world_);
        // When asked from the level-clear panel, the old level may still be running for a while;
        // starting in it would spend recorded frames on a scene about to be replaced.
        if (!level || level == notThisLevel_.get()) return;
        started_ = true;
        // The clock and the draws as they stood when the run began (a world that has run).
        Time& t = world_.time();
        t.time = replay_.start.time;
        t.fixedTime = replay_.start.fixedTime;
        t.unscaledTime = replay_.start.unscaledTime;
        t.frameCount = replay_.start.frameCount;
        if (!replay_.start.random.empty()) world_.random().setState(replay_.start.random);
        // The recording's first frame lists held keys and buttons as changes from nothing held, so
        // the input must start out empty here.
        if (input) input->clear();
        tracker_.begin(world_, *level);
    }
    ++frame_;
    // Also covers a replay without frames: frame_ becomes 1, nothing is applied, and endOfFrame()
    // finishes it.
    if (frame_ > static_cast<int>(replay_.frames.size())) return;
    const ReplayFrame& f = replay_.frames[frame_ - 1];
    if (input) applyEarly(*input, f);
    // Pauses are made here, ahead of the frame's updates; control choices wait for updateBegins().
    for (const ReplayCall& c : f.calls)
        if (c.op == ReplayCall::Op::ApplicationPause) world_.applicationPause(c.arg != 0);
}

void ReplayPlayer::applyEarly(Input& input, const ReplayFrame& f) {
    const PointerMap map = pointerMap(f);
    // The widget may stand elsewhere on this screen than when the pointer came to rest: the
    // pointer goes to its place on it before the frame's changes.
    if (f.anchor && !map.identity) {
        const Vec2 at = map(recordedPointer_);
        // Goes straight to the input rather than through apply(), which would store this mapped
        // position as the recorded one.
        if (at != input.pointerPosition()) input.apply({InputEvent::Kind::PointerMove, 0, false, at});
    }
    for (const InputEvent& e : f.early) apply(input, e, map);
}

// Picks the two rectangles a position is carried between. By screen share, (100, 50) on a 1000x500
// recording becomes (200, 100) on 2000x1000. By widget, one recorded at (100, 100) sized 200x50
// and now at (300, 200) sized 400x100 takes (150, 125) to (400, 250): a quarter across and halfway
// up its height in both.
ReplayPlayer::PointerMap ReplayPlayer::pointerMap(const ReplayFrame& frame) const {
    PointerMap m;
    UiModule* ui = world_.module<UiModule>();
    const Vec2 screen = ui ? ui->screenSize() : replay_.screen;
    // Without a UI module `screen` equals the recorded size and this returns, which is why `ui`
    // can be used unchecked below. A recorded size of 0 would be a divisor, so positions then stay
    // unmoved.
    if (screen == replay_.screen || replay_.screen.x <= 0 || replay_.screen.y <= 0) return m;
    m.identity = false;
    m.fromSize = replay_.screen;
    m.toSize = screen;
    if (!frame.anchor) return m;
    // The widget's rectangle is read next, so the layout has to be up to date for this screen.
    ui->layout();
    const GameObject* target = findUiTarget(world_, frame.anchor->target);
    const auto* rt = target ? target->getComponent<ui::RectTransform>() : nullptr;
    if (!rt || rt->rect().size().x <= 0 || rt->rect().size().y <= 0) return m;  // gone: the screen's share
    m.fromMin = frame.anchor->min;
    m.fromSize = frame.anchor->size;
    m.toMin = rt->rect().min;
    m.toSize = rt->rect().size();
    return m;
}

void ReplayPlayer::apply(Input& input, const InputEvent& event, const PointerMap& map) {
    if (event.kind != InputEvent::Kind::PointerMove) return input.apply(event);
    // Kept in the recording's coordinates, so a later frame with another anchor can map the
    // resting pointer afresh.
    recordedPointer_ = event.value;
    InputEvent moved = event;
    moved.value = map(event.value);
    input.apply(moved);
}

void ReplayPlayer::updateBegins() {
    if (!started_ || !active() || frame_ > static_cast<int>(replay_.frames.size())) return;
    const ReplayFrame& f = replay_.frames[frame_ - 1];
    if (Input* input = world_.module<Input>()) {
        // Late changes come after the UI has had the frame's pointer: the screen's share will do.
        const PointerMap map = pointerMap(ReplayFrame{});
        for (const InputEvent& e : f.late) apply(*input, e, map);
    }
    for (const ReplayCall& c : f.calls) {
        GameControllerScript* level = RunTracker::runningLevel(world_);
        if (level && c.op == ReplayCall::Op::SelectControls) level->selectControls(c.arg);
    }
}

void ReplayPlayer::endOfFrame() {
    if (!started_ || !active()) return;
    tracker_.endFrame(world_, frame_);
    if (frame_ < static_cast<int>(replay_.frames.size())) return;
    // Set before `finished` is called, so active() is already false inside the callback.
    done_ = true;
    // The game is the player's again from here, the level-clear panel as the run left it.
    if (Input* input = world_.module<Input>()) input->setWindowEventsClosed(false);
    outcome_.frames = frame_;
    outcome_.clearFrame = tracker_.clearFrame();
    outcome_.clearTime = tracker_.clearTime();
    outcome_.stateHash = tracker_.finalHash(world_);
    // The clear time is compared exactly, without a tolerance: a replay that is off by the
    // smallest step counts as not matching.
    outcome_.matches = outcome_.clearFrame == replay_.clearFrame && outcome_.clearTime == replay_.clearTime &&
                       outcome_.stateHash == replay_.stateHash;
    const std::string clear = outcome_.clearFrame > 0 ? fmt::format("cleared in {:.2f} s", outcome_.clearTime) : "not cleared";
    world_.log().write(fmt::format("Replay: played level {} to its end: {}, state hash {:016x}, {}", replay_.buildIndex,
                                   clear, outcome_.stateHash, outcome_.matches ? "as recorded" : "NOT as recorded"));
    if (finished) finished(outcome_);
}

float ReplayPlayer::nextDelta(float otherwise) const {
    if (!active()) return otherwise;
    // Asked between frames: with 3 frames played, frame_ is 3 and frames[3] is the fourth. Before
    // the start it gives frame 0's time once the new level is running, since the coming
    // beginFrame() will start the run.
    const size_t next = started_ ? static_cast<size_t>(frame_) : 0;
    if (!started_) {
        const GameControllerScript* level = RunTracker::runningLevel(world_);
        if (!level || level == notThisLevel_.get()) return otherwise;
    }
    return next < replay_.frames.size() ? replay_.frames[next].delta : otherwise;
}

} // namespace rr
