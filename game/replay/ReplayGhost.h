#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "game/common/PrefsKeys.h"
#include "game/replay/Replay.h"

namespace rr {

class World;

// The best run riding along: a translucent bike shape that takes, each frame, the pose the
// best run's bike had at the same frame of its run (poses recorded every kGhostEvery frames,
// in between interpolated). It has no collider and no body: it never collides, triggers or
// touches anything; it only draws.
class ReplayGhost : public Behaviour {
public:
    // The preference that hides the ghost; 0 (unset) shows it.
    static constexpr const char* kHiddenKey = keys::kReplayGhostHidden;

    // A ghost of `best` in the active scene (it goes with the level), or null when the
    // settings hide ghosts or the run has no poses.
    static ReplayGhost* spawn(World& world, const Replay& best);

    std::vector<GhostSample> poses;
    uint64_t contentHash = 0;  // the content and bike versions of the run it rides
    uint64_t bikeHash = 0;
    // The pose at frame `frame` (from 1) of the run; the last pose once the run has ended.
    GhostSample poseAt(int frame) const;
    // Frames of this run so far: the recorder's count, set each frame by whoever follows it.
    void follow(int frame);

private:
    void build();
};

} // namespace rr
