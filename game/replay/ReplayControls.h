#pragma once
#include <array>

namespace rr {

class World;
struct Replay;

// The replay bar's state in a window: paused or not, the speed (0.25x to 4x), and a jump back
// that the app carries out by playing the run again from its start up to 5 s before.
class ReplayControls {
public:
    static constexpr std::array<float, 5> kSpeeds = {0.25f, 0.5f, 1, 2, 4};
    static constexpr float kJumpBackSeconds = 5;

    static ReplayControls& of(World& world);
    // The frame (from 1) that lies `seconds` of the run's time before `frame`; 1 at most.
    static int frameBefore(const Replay& replay, int frame, float seconds);

    float speed() const { return kSpeeds[speedIndex_]; }
    bool paused() const { return paused_; }
    void togglePause() { paused_ = !paused_; }
    void faster();
    void slower();
    void jumpBack() { jumpBack_ = true; }
    // The jump back asked for since the last call.
    bool takeJumpBack();
    // Recorded frames to run in this display frame: the speed's share, kept over frames so
    // that 0.25x runs one frame in four. None while paused.
    int framesForDisplayFrame();
    // Back to 1x, running, nothing owed (a new replay).
    void reset() { *this = ReplayControls{}; }

private:
    size_t speedIndex_ = 2;
    bool paused_ = false;
    bool jumpBack_ = false;
    float owed_ = 0;
};

} // namespace rr
