#include "game/hud/HudGauges.h"

#include <algorithm>
#include <cmath>

namespace rr::gauges {

float needleAngle(float rpm) { return std::clamp(rpm / 20.0f - 175.0f, -180.0f, 90.0f); }

std::string speedFigure(float kmh) { return std::to_string(static_cast<int>(kmh)); }

GearIndicator gearIndicator(int gear, float kmh) {
    if (gear >= 1 && kmh > 1) return {std::to_string(gear), Color{0, 1, 0, 1}};
    if (kmh > 1) return {"R", Color{1, 0, 0, 1}};
    return {"N", Color{1, 1, 1, 1}};
}

EngineReading steadyEngine(const GearboxTuning& tuning, float wheelRadius, float kmh) {
    const float turnsPerSecond = std::max(0.0f, kmh) / 3.6f / (2 * glm::pi<float>() * std::max(0.01f, wheelRadius));
    const float wheelRpm = turnsPerSecond * 60;
    const int top = std::max(1, static_cast<int>(tuning.ratios.size()));
    EngineReading r;
    while (r.gear < top && wheelRpm * Gearbox::overallRatio(tuning, r.gear) >= tuning.upshiftRpm) ++r.gear;
    // Scene-set limits the wrong way round hold the engine at idle rather than breaking the clamp.
    r.rpm = std::clamp(wheelRpm * Gearbox::overallRatio(tuning, r.gear), tuning.idleRpm,
                       std::max(tuning.idleRpm, tuning.redlineRpm));
    return r;
}

float PathSpeed::read(const Vec3& position, float frameTime) {
    // Positions a few hundred metres out carry about 0.01 km/h of noise into a frame's distance:
    // to the nearest tenth, a steady 10 m/s reads 36 every frame, not 35 now and then.
    if (last_ && frameTime > 0) kmh_ = std::round(glm::length(position - *last_) / frameTime * 36.0f) / 10.0f;
    last_ = position;
    return kmh_;
}

} // namespace rr::gauges
