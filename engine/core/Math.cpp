#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace rr {

Quat angleAxis(float degrees, const Vec3& axisDir) {
    float len = glm::length(axisDir);
    if (len <= 0.0f) return kIdentity;
    return glm::angleAxis(glm::radians(degrees), axisDir / len);
}

Quat fromEuler(const Vec3& d) {
    return angleAxis(d.y, axis::up) * angleAxis(d.x, axis::right) * angleAxis(d.z, axis::forward);
}

float wrapDegrees(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    if (w < 0) w += 360.0f;
    if (w >= 360.0f) w -= 360.0f;
    return w;
}

Vec3 toEuler(const Quat& q) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float m12 = m[2][1];
    float x = std::asin(std::clamp(-m12, -1.0f, 1.0f));
    float y, z;
    if (std::abs(m12) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: the Y and Z turns share one axis; put it all in Y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

Quat lookRotation(const Vec3& forwardDir, const Vec3& upDir) {
    float len = glm::length(forwardDir);
    if (len <= 1e-6f) return kIdentity;
    Vec3 f = forwardDir / len;
    Vec3 r = glm::cross(upDir, f);
    if (glm::length(r) <= 1e-6f) {
        // Up and forward are parallel: pick any right that is square to forward.
        r = glm::cross(std::abs(f.y) < 0.9f ? axis::up : axis::forward, f);
    }
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float angleBetween(const Quat& a, const Quat& b) {
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

float angleBetween(const Vec3& a, const Vec3& b) {
    float la = glm::length(a), lb = glm::length(b);
    if (la <= 0 || lb <= 0) return 0;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}

} // namespace rr
