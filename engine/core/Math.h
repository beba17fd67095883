#pragma once
// Vector and rotation types of the engine, in the game's convention: left-handed axes, +Y up,
// +Z forward, +X right, angles in degrees. An Euler rotation (x, y, z) turns about Z first,
// then X, then Y; positive angles turn clockwise looking along the axis.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rr {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    bool operator==(const Color&) const = default;
};

namespace axis {
inline constexpr Vec3 right{1, 0, 0};
inline constexpr Vec3 up{0, 1, 0};
inline constexpr Vec3 forward{0, 0, 1};
} // namespace axis

inline const Quat kIdentity{1, 0, 0, 0};

// A turn of `degrees` about `axisDir` (normalised here).
Quat angleAxis(float degrees, const Vec3& axisDir);
Quat fromEuler(const Vec3& degrees);
// Euler angles of a rotation, each in 0 ... 360.
Vec3 toEuler(const Quat& q);
// The rotation whose forward is `forwardDir` and whose up lies as close to `upDir` as it can.
Quat lookRotation(const Vec3& forwardDir, const Vec3& upDir = axis::up);
// The angle in degrees between two rotations.
float angleBetween(const Quat& a, const Quat& b);
// The angle in degrees between two directions.
float angleBetween(const Vec3& a, const Vec3& b);
// `degrees` wrapped into 0 ... 360.
float wrapDegrees(float degrees);

} // namespace rr
