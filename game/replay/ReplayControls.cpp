/*
 * Keeps the pause, speed and jump-back state on the world and turns it into recorded frames to
 * run.
 */
#include "game/replay/ReplayControls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "game/replay/Replay.h"

namespace rr {

ReplayControls& ReplayControls::of(World& world) { return world.classWide<ReplayControls>(); }

int ReplayControls::frameBefore(const Replay& replay, int frame, float seconds) {
    int f = std::min(frame, static_cast<int>(replay.frames.size()));
    // The time of `frame` itself counts first: with 0.1 s frames, 0.25 s before frame 10 gives
    // frame 7.
    double back = 0;
    while (f > 1 && back < seconds) back += replay.frames[static_cast<size_t>(--f)].delta;
    return std::max(1, f);
}

void ReplayControls::faster() {
    if (speedIndex_ + 1 < kSpeeds.size()) ++speedIndex_;
}

void ReplayControls::slower() {
    if (speedIndex_ > 0) --speedIndex_;
}

bool ReplayControls::takeJumpBack() {
    const bool asked = jumpBack_;
    jumpBack_ = false;
    return asked;
}

int ReplayControls::framesForDisplayFrame() {
    if (paused_) return 0;
    owed_ += speed();
    const float whole = std::floor(owed_);
    // The speeds are exact in binary, so the kept fraction never drifts.
    owed_ -= whole;
    return static_cast<int>(whole);
}

} // namespace rr
