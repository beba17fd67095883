#pragma once
// The one place engine space meets OpenGL's. The engine is left-handed with +Z forward;
// OpenGL's eye space is right-handed and looks down -Z. Mirroring Z after the engine's view
// transform turns one into the other and keeps the picture; the shapes are wound so that,
// mirrored, their front faces are OpenGL's counter-clockwise ones.
#include "engine/core/Math.h"

namespace rr::gl_space {

// World to OpenGL eye space for an eye at `position` turned by `rotation` (scale ignored).
Mat4 viewMatrix(const Vec3& position, const Quat& rotation);
// OpenGL clip space from eye space, vertical field of view in degrees.
Mat4 perspective(float fieldOfView, float aspect, float nearPlane, float farPlane);
// An orthographic box in eye space: half sizes across, and the depth range along the view.
Mat4 orthographic(float halfWidth, float halfHeight, float nearPlane, float farPlane);

} // namespace rr::gl_space
