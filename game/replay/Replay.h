#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"

namespace rr {

// An operation a run made without going through the input, made again by a replay at the same
// point of the same frame: the riding bot picks its controls (SelectControls, first in the
// update phase), the window lost or regained the focus (ApplicationPause, arg 1 or 0, before
// the fixed steps, after the frame's early changes).
struct ReplayCall {
    enum class Op : uint8_t { SelectControls, ApplicationPause };
    Op op = Op::SelectControls;
    int32_t arg = 0;
    bool operator==(const ReplayCall&) const = default;
};

// Where a frame's pointer stood on the UI, so a replay on a screen of another size presses the
// same widget: the widget under the pointer (its path, see UiTargetPath.h) and its rectangle
// then, in screen pixels. The replay moves the frame's pointer positions to the same place in
// that widget's rectangle as it is laid out on its own screen.
struct PointerAnchor {
    std::string target;
    Vec2 min{0, 0};
    Vec2 size{0, 0};
    bool operator==(const PointerAnchor&) const = default;
};

// One frame of a run: the real time it stepped and the input changes it saw. Early changes
// came before the frame's fixed steps (the window's events, a scenario's presses); late ones
// during its update phase, first in it (the riding bot's keys).
struct ReplayFrame {
    float delta = 0;
    std::vector<InputEvent> early;
    std::vector<InputEvent> late;
    std::vector<ReplayCall> calls;
    std::optional<PointerAnchor> anchor;  // on frames whose pointer changed over a widget
    bool operator==(const ReplayFrame&) const = default;
};

// The bike's pose every kGhostEvery frames, for the ghost that rides along.
struct GhostSample {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
};
inline constexpr int kGhostEvery = 10;

// Where the world's clock and random source stood when the run began, so a replay in a world
// that has already run (the level-clear panel's choice) starts from the same place.
struct ReplayStart {
    double time = 0;
    double fixedTime = 0;
    double unscaledTime = 0;
    int64_t frameCount = 0;
    std::string random;  // the random engine's state as text
    bool operator==(const ReplayStart&) const = default;
};

// A recorded level run: what it needs to be played again and what it came to.
struct Replay {
    int32_t buildIndex = 0;
    int32_t mode = 0;
    int32_t bike = 0;
    uint32_t seed = 0;
    uint64_t contentHash = 0;  // the scene file and the templates it uses, its bikes aside
    uint64_t bikeHash = 0;     // the bike's template and the templates it uses
    Vec2 screen{0, 0};         // the size of the screen the UI was laid out for
    bool developerKeys = false;  // the testing keys acted (C held clears a level)
    ReplayStart start;
    // The clear, when the run cleared the level: its frame (from 1) and seconds from the start.
    int32_t clearFrame = 0;
    double clearTime = -1;
    uint64_t stateHash = 0;     // the run's hash at its last frame (see RunHash)
    std::vector<float> splits;  // seconds from the start at each checkpoint reached
    std::vector<ReplayFrame> frames;
    std::vector<GhostSample> ghost;

    bool cleared() const { return clearFrame > 0; }
};

} // namespace rr
