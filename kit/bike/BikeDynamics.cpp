/*
 * Turns a bike's rotation, speed and bar angle into the lean, pitch and steering figures in
 * degrees, and decides when a bike is crashed. The angle functions keep no state. CrashWatch holds
 * a tilt timer and a crashed flag, and once step() or knock() sets the flag, both go on returning
 * true until reset().
 */
#include "kit/bike/BikeDynamics.h"

#include <algorithm>
#include <cmath>

namespace rr::bike {

namespace {
constexpr float kGravity = 9.81f;
}

float leanAngle(const Quat& rotation, const Vec3& reference) {
    const Vec3 forward = rotation * axis::forward;
    const Vec3 up = rotation * axis::up;
    const Vec3 side = glm::cross(reference, forward);  // the level right of the heading
    const float len = glm::length(side);
    // Heading along the reference leaves no level right to divide by; the negated test also
    // catches NaN.
    if (!(len > 1e-3f)) return 0;
    const Vec3 right = side / len;
    const Vec3 upright = glm::cross(forward, right);
    const float a = glm::degrees(std::atan2(glm::dot(up, right), glm::dot(up, upright)));
    return std::isfinite(a) ? a : 0;
}

float pitchAngle(const Quat& rotation) {
    const Vec3 forward = rotation * axis::forward;
    // Rounding can push forward.y just past 1, where asin would give NaN.
    const float a = glm::degrees(std::asin(std::clamp(forward.y, -1.0f, 1.0f)));
    return std::isfinite(a) ? a : 0;
}

float tiltAngle(const Quat& rotation, const Vec3& up) { return angleBetween(rotation * axis::up, up); }

float balancingLean(float speed, float steerDegrees, float wheelbase, float maxLean) {
    if (!std::isfinite(speed) || !std::isfinite(steerDegrees) || !(wheelbase > 0)) return 0;
    const float steer = glm::radians(std::clamp(steerDegrees, -80.0f, 80.0f));
    // At 10 m/s with 5 degrees of steer and a 1.4 m wheelbase this is atan(0.637), about 32.5
    // degrees.
    const float lean = glm::degrees(std::atan(speed * speed * std::tan(steer) / (kGravity * wheelbase)));
    return std::clamp(lean, -std::abs(maxLean), std::abs(maxLean));
}

float balancingSteer(float speed, float leanDegrees, float wheelbase, float lock) {
    lock = std::abs(lock);
    if (!std::isfinite(speed) || !std::isfinite(leanDegrees) || !(wheelbase > 0)) return 0;
    const float lean = glm::radians(std::clamp(leanDegrees, -80.0f, 80.0f));
    const float v2 = speed * speed;
    // Nearly at rest the division below would blow up, so the bars go to full lock towards the
    // lean.
    if (v2 < 1e-4f) return lean > 0 ? lock : lean < 0 ? -lock : 0;
    const float steer = glm::degrees(std::atan(std::tan(lean) * kGravity * wheelbase / v2));
    return std::clamp(steer, -lock, lock);
}

float steeringLock(float speedKmh, float lock, float highSpeedLock, float fadeSpeedKmh) {
    if (!std::isfinite(speedKmh)) return highSpeedLock;
    const float t = fadeSpeedKmh > 0 ? std::clamp(std::abs(speedKmh) / fadeSpeedKmh, 0.0f, 1.0f) : 1.0f;
    // Eases out, so the lock falls quickly at first and settles near top speed.
    const float e = t * (2 - t);
    // At half the fade speed e is 0.75, so a lock of 32 fading to 5 is already 11.75.
    return lock + (highSpeedLock - lock) * e;
}

bool CrashWatch::step(float tiltDegrees, bool touching, float dt) {
    if (crashed_) return true;
    // The tilt must last without a break: one step off the ground or within the limit starts the
    // count again.
    if (touching && tiltDegrees > tiltLimit) tilted_ += std::max(0.0f, dt);
    else tilted_ = 0;
    if (tilted_ >= tiltTime) crashed_ = true;
    return crashed_;
}

bool CrashWatch::knock(const Vec3& normal, const Vec3& up, float approachSpeed) {
    if (crashed_) return true;
    // Hit from above or the side: the surface does not push along the bike's own up.
    const bool notOnWheels = glm::dot(normal, up) < 0.5f;
    // For unit vectors a dot below 0.5 means the normal is over 60 degrees from the bike's up.
    if (notOnWheels && std::isfinite(approachSpeed) && approachSpeed > impactSpeed) crashed_ = true;
    return crashed_;
}

void CrashWatch::reset() {
    tilted_ = 0;
    crashed_ = false;
}

} // namespace rr::bike
