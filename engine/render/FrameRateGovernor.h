#pragma once

namespace rr {

// Keeps the frame rate of the automatic quality: watches the real time between frames and,
// each second, draws the world at a smaller share of the window when the frames came slower
// than 55 per second, or back towards the quality's own share when faster than 75 per second.
// The share moves in steps of 0.1 and never falls below half (a quarter of the pixels).
class FrameRateGovernor {
public:
    // Takes one frame's real duration in seconds; returns the share to draw at now, at most
    // `ceiling` (the quality's render scale).
    float frame(float seconds, float ceiling);
    float scale() const { return scale_; }

    static constexpr float kSlowFrame = 1.0f / 55.0f;
    static constexpr float kFastFrame = 1.0f / 75.0f;
    static constexpr float kStep = 0.1f;
    static constexpr float kFloor = 0.5f;

private:
    float scale_ = 1;
    float elapsed_ = 0;
    int frames_ = 0;
};

} // namespace rr
