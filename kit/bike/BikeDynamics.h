#pragma once
#include <cmath>
// The handling maths of a two-wheeled bike, apart from the component so it can be checked on
// its own: how far the bike leans, how far it should lean, how far the bars may turn, and when
// a bike counts as crashed.
#include "engine/core/Math.h"

namespace rr::bike {

// v, or `fallback` when v is not a finite number.
inline float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// The bike's lean about its own forward axis, in degrees: positive to the right, -180 ... 180,
// measured from upright (`up`: the world's, or the normal of the ground it rides on) in the
// plane square to the forward direction. 0 when the bike points along `up` (no lean can be
// told then).
float leanAngle(const Quat& rotation, const Vec3& up = axis::up);
// The pitch of the nose in degrees: positive nose up, -90 ... 90.
float pitchAngle(const Quat& rotation);
// How far the bike's up is from `up` (the world's, or the ground's normal), in degrees (0 ... 180).
float tiltAngle(const Quat& rotation, const Vec3& up = axis::up);

// The lean that balances a turn at `speed` (m/s) with the front wheel turned `steerDegrees`
// on a bike of `wheelbase` metres: tan(lean) = v² tan(steer) / (g L), within ±maxLean.
float balancingLean(float speed, float steerDegrees, float wheelbase, float maxLean);

// The other way round: how far the front wheel must turn for a bike leaning `leanDegrees` at
// `speed` to hold its turn, within ±lock.
float balancingSteer(float speed, float leanDegrees, float wheelbase, float lock);

// The steering lock at `speedKmh`: `lock` at a standstill, easing down to `highSpeedLock` at
// `fadeSpeedKmh` and beyond.
float steeringLock(float speedKmh, float lock, float highSpeedLock, float fadeSpeedKmh);

// Watches for a crash: a bike lying tilted past `tiltLimit` degrees while it touches
// something, for `tiltTime` seconds, or a hard knock on anything but its wheels.
class CrashWatch {
public:
    float tiltLimit = 70;
    float tiltTime = 0.6f;
    float impactSpeed = 5;  // m/s into the surface

    // One fixed step of `dt` seconds; true once crashed.
    bool step(float tiltDegrees, bool touching, float dt);
    // A collision of the chassis: the contact normal (towards the bike), the bike's up and the
    // speed at which the two approached. True once crashed.
    bool knock(const Vec3& normal, const Vec3& up, float approachSpeed);
    bool crashed() const { return crashed_; }
    void reset();

private:
    float tilted_ = 0;
    bool crashed_ = false;
};

} // namespace rr::bike
