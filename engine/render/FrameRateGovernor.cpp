/*
 * Averages frame times over about a second, then moves the scale by at most one step.
 */
#include "engine/render/FrameRateGovernor.h"

#include <algorithm>

namespace rr {

float FrameRateGovernor::frame(float seconds, float ceiling) {
    scale_ = std::min(scale_, ceiling);
    if (seconds <= 0) return scale_;
    elapsed_ += seconds;
    ++frames_;
    if (elapsed_ >= 1.0f) {
        // Fifty frames in one second average 0.02, above 1/55, so 1.0 drops to 0.9.
        const float average = elapsed_ / static_cast<float>(frames_);
        if (average > kSlowFrame) scale_ = std::max(kFloor, scale_ - kStep);
        else if (average < kFastFrame) scale_ = std::min(ceiling, scale_ + kStep);
        elapsed_ = 0;
        frames_ = 0;
    }
    return scale_;
}

} // namespace rr
