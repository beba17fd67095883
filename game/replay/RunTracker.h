#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "game/replay/Replay.h"

namespace rr {

class World;
class GameControllerScript;

// Watches a level run frame by frame, the same way while recording and while replaying, so
// both come to the same numbers: a hash of the bike's pose every frame and of every object's
// place at the end, the clear and its time, the split at each checkpoint, and the ghost poses.
class RunTracker {
public:
    // The running level's controller, when the active scene is a level.
    static GameControllerScript* runningLevel(World& world);

    // A run begins with the frame about to start.
    void begin(World& world, GameControllerScript& level);
    // After frame `frame` (from 1): the frame's pose into the hash, a ghost pose every
    // kGhostEvery frames, a split when a checkpoint was passed, the clear when it came.
    void endFrame(World& world, int frame);
    // The hash of the whole run so far, every object's final place included once it has cleared
    // (a run that did not clear has only its bike's poses).
    uint64_t finalHash(World& world) const;

    bool levelGone(World& world) const;
    int clearFrame() const { return clearFrame_; }
    double clearTime() const { return clearTime_; }
    const std::vector<float>& splits() const { return splits_; }
    const std::vector<GhostSample>& ghost() const { return ghost_; }

private:
    Ref<GameControllerScript> level_;
    double startTime_ = 0;
    uint64_t hash_ = 0;
    int clearFrame_ = 0;
    double clearTime_ = -1;
    int checkpointsLeft_ = 0;
    std::vector<float> splits_;
    std::vector<GhostSample> ghost_;
};

} // namespace rr
