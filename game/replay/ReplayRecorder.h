#pragma once
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/WorldModule.h"
#include "engine/input/InputEvent.h"
#include "game/replay/ContentVersion.h"
#include "game/replay/Replay.h"
#include "game/replay/RunTracker.h"

namespace rr {

class World;
class Input;
class GameControllerScript;
class ReplayGhost;

// Records every level run: from the first frame a level runs until it is cleared or left, the
// input changes each frame sees (in memory, a few bytes a change), the frame times, and what
// the run came to. The finished run goes to `finished`; nothing is written during the run.
// Add it before the input module, so a frame's recording begins before its input changes.
class ReplayRecorder : public WorldModule, public InputListener {
public:
    ReplayRecorder(World& world, std::string contentRoot, uint32_t seed);
    ~ReplayRecorder() override;

    void beginFrame() override;
    void endOfFrame() override;
    void inputChanged(const InputEvent& event) override;

    // Called first in each frame's update phase (ReplayPhase): changes from here on are late.
    void updateBegins();
    // An operation made without the input, to be made again by a replay.
    void noteCall(ReplayCall call);

    bool recording() const { return recording_; }
    // What to do with each finished run.
    std::function<void(std::shared_ptr<const Replay>)> finished;
    // Told as a run begins (its header filled in); may return a ghost to ride along.
    std::function<ReplayGhost*(const Replay&)> started;

private:
    void startRun();
    void recordHeldInput(Input& input, std::vector<InputEvent>& out) const;
    void finishRun();
    // Which widget the frame's pointer changes fell on, so a replay on another screen size
    // presses the same one.
    void anchorPointer(ReplayFrame& frame) const;
    void takeVersions();

    World& world_;
    std::string contentRoot_;
    uint32_t seed_;
    bool recording_ = false;
    // Where a change goes: before the frame's update phase, in it, or after the frame (then
    // it belongs to the next one, as the input module stamps it).
    enum class Phase { Early, Late, Between } phase_ = Phase::Between;
    std::vector<InputEvent> between_;
    std::vector<ReplayCall> betweenCalls_;
    Replay run_;
    RunTracker tracker_;
    // The level last recorded, or played by a replay: each level run is recorded once.
    Ref<GameControllerScript> seen_;
    Ref<ReplayGhost> ghost_;
    // The content and bike versions, hashed on another thread: reading the level's files would
    // cost its first frame some milliseconds.
    std::future<LevelVersions> versions_;
};

} // namespace rr
