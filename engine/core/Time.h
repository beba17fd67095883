#pragma once
#include <cstdint>

namespace rr {

// The world's clock. `time` follows the time scale; the unscaled values follow the real clock
// (a fixed 1/60 s a frame in headless runs). Inside fixedUpdate, deltaTime is the fixed step
// and time the fixed time.
struct Time {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

} // namespace rr
