/*
 * Builds the view and projection matrices that carry engine space into OpenGL's.
 */
#include "engine/render/GlSpace.h"

#include <glm/gtc/matrix_transform.hpp>

namespace rr::gl_space {

Mat4 viewMatrix(const Vec3& position, const Quat& rotation) {
    const Mat4 pose = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
    const Mat4 mirrorZ = glm::scale(Mat4(1.0f), Vec3(1, 1, -1));
    // The mirror must come last, on eye-space points: something 5 metres ahead has z +5 after the
    // inverse pose and -5 after the mirror.
    return mirrorZ * glm::inverse(pose);
}

Mat4 perspective(float fieldOfView, float aspect, float nearPlane, float farPlane) {
    return glm::perspective(glm::radians(fieldOfView), aspect, nearPlane, farPlane);
}

Mat4 orthographic(float halfWidth, float halfHeight, float nearPlane, float farPlane) {
    return glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, farPlane);
}

} // namespace rr::gl_space
