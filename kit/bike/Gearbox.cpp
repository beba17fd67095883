#include "kit/bike/Gearbox.h"

#include "kit/bike/BikeDynamics.h"

#include <algorithm>
#include <cmath>

namespace rr {

namespace {

using bike::finiteOr;

} // namespace

float Gearbox::overallRatio(const GearboxTuning& tuning, int gear) {
    if (gear < 0) return tuning.reverseRatio * tuning.finalDrive;
    if (tuning.ratios.empty()) return tuning.finalDrive;
    const size_t i = static_cast<size_t>(std::clamp(gear, 1, static_cast<int>(tuning.ratios.size())) - 1);
    return tuning.ratios[i] * tuning.finalDrive;
}

float Gearbox::torqueShare(const GearboxTuning& tuning, float rpm) {
    const float span = std::max(1.0f, tuning.redlineRpm - tuning.idleRpm);
    const float x = std::clamp((rpm - tuning.idleRpm) / span, 0.0f, 1.0f);
    // A broad hump: 70 % at idle, full from a third of the range, the limiter in the last 200 rpm.
    const float hump = 0.7f + 0.3f * std::min(1.0f, x * 3.0f);
    const float limiter = std::clamp((tuning.redlineRpm - rpm) / 200.0f, 0.0f, 1.0f);
    return hump * limiter;
}

Gearbox::Shift Gearbox::update(const GearboxTuning& tuning, float wheelRpm, float throttle, bool reverse, float dt) {
    wheelRpm = finiteOr(wheelRpm, 0);
    throttle = std::clamp(finiteOr(throttle, 0), 0.0f, 1.0f);
    dt = std::max(0.0f, finiteOr(dt, 0));
    const int top = std::max(1, static_cast<int>(tuning.ratios.size()));
    Shift shift = Shift::None;
    shiftLeft_ = std::max(0.0f, shiftLeft_ - dt);

    // Into reverse only from (nearly) standing, back out the same way.
    const float crawl = 30.0f;  // wheel rpm: about 4 km/h
    if (reverse && gear_ > 0 && wheelRpm < crawl) gear_ = -1;
    else if (!reverse && gear_ < 0 && wheelRpm > -crawl) gear_ = 1;
    gear_ = std::clamp(gear_, -1, top);
    if (gear_ == 0) gear_ = 1;

    const float wheelDrivenRpm = std::abs(wheelRpm) * overallRatio(tuning, gear_);
    if (gear_ > 0 && !shifting()) {
        if (wheelDrivenRpm >= tuning.upshiftRpm && gear_ < top) {
            ++gear_;
            shift = Shift::Up;
        } else if (wheelDrivenRpm < tuning.downshiftRpm && gear_ > 1) {
            // Down only as far as the lower gear stays below the upshift point.
            const float lower = std::abs(wheelRpm) * overallRatio(tuning, gear_ - 1);
            if (lower < tuning.upshiftRpm) {
                --gear_;
                shift = Shift::Down;
            }
        }
        if (shift != Shift::None) shiftLeft_ = tuning.shiftTime;
    }

    // The clutch slips at low speed, so the engine revs with the throttle before the wheel turns.
    const float coupled = std::abs(wheelRpm) * overallRatio(tuning, gear_);
    const float slipping = tuning.idleRpm + throttle * 0.45f * (tuning.redlineRpm - tuning.idleRpm);
    const float target = std::clamp(std::max(coupled, slipping), tuning.idleRpm, tuning.redlineRpm);
    rpm_ += (target - rpm_) * std::min(1.0f, dt * 12.0f);
    rpm_ = std::clamp(finiteOr(rpm_, tuning.idleRpm), tuning.idleRpm, tuning.redlineRpm);
    return shift;
}

float Gearbox::wheelTorque(const GearboxTuning& tuning, float throttle, float forwardSpeed) const {
    throttle = std::clamp(finiteOr(throttle, 0), 0.0f, 1.0f);
    if (shifting() || throttle <= 0) return 0;
    const float torque = tuning.peakTorque * torqueShare(tuning, rpm_) * throttle * overallRatio(tuning, gear_);
    if (gear_ > 0) return torque;
    const float reverseRoom = std::clamp(1.0f - (-finiteOr(forwardSpeed, 0)) / std::max(0.1f, tuning.maxReverseSpeed),
                                         0.0f, 1.0f);
    return -torque * reverseRoom;
}

void Gearbox::reset(const GearboxTuning& tuning) {
    gear_ = 1;
    rpm_ = tuning.idleRpm;
    shiftLeft_ = 0;
}

} // namespace rr
