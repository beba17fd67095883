#pragma once
// The one place engine values become Bullet values and back. Bullet's formulas do not depend
// on handedness, so coordinates pass through unchanged: a left-handed engine vector is the
// same three numbers in Bullet, and quaternions, cross products and angular velocities keep
// their meaning. Only engine/physics sources include this (and Bullet).
#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"
#include "engine/core/Pose.h"

namespace rr::bullet {

inline btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat toQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform toBt(const Vec3& p, const Quat& q) { return btTransform(toBt(q), toBt(p)); }

inline btTransform toBt(const Pose& p) { return toBt(p.position, p.rotation); }
inline Pose toPose(const btTransform& t) { return {toVec(t.getOrigin()), glm::normalize(toQuat(t.getRotation()))}; }

} // namespace rr::bullet

namespace rr::physics {
using rr::Pose;
}
