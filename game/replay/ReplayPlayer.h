#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/WorldModule.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/replay/Replay.h"
#include "game/replay/RunTracker.h"

namespace rr {

class World;
class Input;
class GameControllerScript;

// What a replay came to, against what its recording came to.
struct ReplayOutcome {
    int frames = 0;
    int clearFrame = 0;
    double clearTime = -1;
    uint64_t stateHash = 0;
    bool matches = false;  // the same clear, at the same time, with the same hash
};

// Plays a recorded run: from the first frame its level runs, it hands each frame the input
// changes the recording saw, at the same points of the frame, and the frame time it ran
// with. The game's own input sources must stay quiet meanwhile (the app closes the window's
// events and starts no riding bot). Add it before the input module.
class ReplayPlayer : public WorldModule {
public:
    explicit ReplayPlayer(World& world) : world_(world) {}

    // Plays `replay` from the next level run that begins; `running`, the level running now
    // (when asked from its level-clear panel), does not count: its scene is being loaded again.
    void play(Replay replay, const GameControllerScript* running = nullptr);

    // Whether `replay` may play on this content: nothing when it may, else why not.
    static std::optional<std::string> refusal(const Replay& replay, const std::string& contentRoot);
    // Sets what the level reads as it loads (the bike, the mode, whether the testing keys act);
    // then load it. The clock and the random draws are set as the run begins.
    static void prepareWorld(World& world, const Replay& replay);

    void beginFrame() override;
    void endOfFrame() override;
    // Called first in each frame's update phase (ReplayPhase).
    void updateBegins();

    // The real time the next frame must step, `otherwise` before the run or after its end.
    float nextDelta(float otherwise) const;
    bool started() const { return started_; }
    // A replay is waiting for its level or playing: the game's own input stays closed.
    bool active() const { return playing_ && !done_; }
    bool done() const { return done_; }
    int frame() const { return frame_; }
    const Replay& replay() const { return replay_; }
    const ReplayOutcome& outcome() const { return outcome_; }
    // Told once, when the last recorded frame has run.
    std::function<void(const ReplayOutcome&)> finished;

private:
    // Where a recorded pointer position lies on this screen: at the same place in the widget it
    // fell on (the frame's anchor), else at the same share of the screen; unmoved on a screen of
    // the recording's size.
    struct PointerMap {
        bool identity = true;
        Vec2 fromMin{0, 0}, fromSize{1, 1}, toMin{0, 0}, toSize{1, 1};
        Vec2 operator()(Vec2 p) const { return identity ? p : toMin + (p - fromMin) / fromSize * toSize; }
    };
    PointerMap pointerMap(const ReplayFrame& frame) const;
    void apply(Input& input, const InputEvent& event, const PointerMap& map);
    void applyEarly(Input& input, const ReplayFrame& frame);

    World& world_;
    Replay replay_;
    RunTracker tracker_;
    Ref<GameControllerScript> notThisLevel_;
    bool playing_ = false;
    bool started_ = false;
    bool done_ = false;
    int frame_ = 0;  // frames played, the one running included
    Vec2 recordedPointer_{0, 0};  // the pointer where the recording had it, before mapping
    ReplayOutcome outcome_;
};

} // namespace rr
