#pragma once
// The bike's automatic gearbox and engine: engine speed from the driven wheel, gear choice with
// a short torque gap while shifting, and the drive torque the engine hands the wheel.
#include <vector>

namespace rr {

struct GearboxTuning {
    std::vector<float> ratios{3.1f, 2.2f, 1.7f, 1.38f, 1.15f, 1.0f};  // first gear first
    float reverseRatio = 3.1f;
    float finalDrive = 4.0f;
    float idleRpm = 800;
    float redlineRpm = 5500;
    float upshiftRpm = 5000;
    float downshiftRpm = 2400;
    float shiftTime = 0.15f;     // seconds without drive while a shift goes through
    float peakTorque = 48;       // newton-metres at the crank
    float maxReverseSpeed = 4;   // metres per second
};

class Gearbox {
public:
    enum class Shift { None, Up, Down };

    // Moves the engine on by `dt` seconds with the driven wheel turning at `wheelRpm` (forward
    // positive) and the rider's throttle 0 ... 1; picks the gear (reverse while `reverse` is
    // asked and the bike is nearly stopped or already reversing). Returns the shift it made.
    Shift update(const GearboxTuning& tuning, float wheelRpm, float throttle, bool reverse, float dt);

    // 1 ... number of ratios forward, -1 in reverse.
    int gear() const { return gear_; }
    float rpm() const { return rpm_; }
    bool shifting() const { return shiftLeft_ > 0; }

    // The torque on the driven wheel at `throttle`, negative in reverse; none while shifting,
    // fading to none at the redline (the limiter) and in reverse past the reverse speed.
    float wheelTorque(const GearboxTuning& tuning, float throttle, float forwardSpeed) const;

    // Back to first gear at idle.
    void reset(const GearboxTuning& tuning);

    // The engine's torque at `rpm` as a share of its peak: full through the middle of the
    // range, less near idle, none from the redline on.
    static float torqueShare(const GearboxTuning& tuning, float rpm);
    // The overall ratio of `gear` (engine turns per wheel turn).
    static float overallRatio(const GearboxTuning& tuning, int gear);

private:
    int gear_ = 1;
    float rpm_ = 800;
    float shiftLeft_ = 0;
};

} // namespace rr
