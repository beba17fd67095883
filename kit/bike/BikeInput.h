#pragma once

namespace rr {

// What the rider asks of the bike this moment. Control schemes (buttons, tilt, the steering
// widget, the keyboard) fill it; the bike controller reads it every fixed step and clamps it.
struct BikeInput {
    float throttle = 0;  // 0 ... 1
    float brake = 0;     // 0 ... 1
    float steer = 0;     // -1 (left) ... 1 (right)
    float lean = 0;      // -1 (back) ... 1 (forward)
    bool reverse = false;
};

} // namespace rr
