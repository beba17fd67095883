/*
 * Owns a square depth texture and the framebuffer that renders into it, and works out the light's
 * matrix for both drawing and sampling it. In a frame aim comes first, then beginPass, then the
 * casters drawn with lightViewProjection. The constructor leaves framebuffer 0 bound and beginPass
 * leaves the map bound, so the caller must restore its own target and viewport.
 */
#include "engine/render/gl/ShadowMap.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GlSpace.h"

namespace rr {

ShadowMap::ShadowMap(int size) : size_(size) {
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A sampler2DShadow lookup is defined only with comparison on; it then returns lit or hidden,
    // not a depth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    // With no colour attachment, OpenGL 3.3 counts the framebuffer as complete only if both
    // buffers are off.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &depth_);
}

void ShadowMap::aim(const Vec3& cameraPosition, const Vec3& cameraForward, const Vec3& lightDirection,
                    float distance) {
    const float half = std::max(distance, 1.0f) * 0.5f;
    const float depthRange = half * 2.0f + 100.0f;  // room for casters outside the box's reach
    const Quat rotation = lookRotation(lightDirection);
    const Vec3 centre = cameraPosition + cameraForward * half;

    // Snap the centre to whole texels across the light's view.
    const float texel = 2.0f * half / static_cast<float>(size_);
    // A distance of 102.4 on a 2048 map gives texels of 0.05 m, 20 to the metre.
    texelsPerMetre_ = 1 / texel;
    // Snapping happens in the light's own axes, where x and y run along the map's texels.
    Vec3 local = glm::inverse(rotation) * centre;
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    const Vec3 snapped = rotation * local;

    const Vec3 eye = snapped - glm::normalize(lightDirection) * (depthRange * 0.5f);
    viewProjection_ = gl_space::orthographic(half, half, 0.0f, depthRange) * gl_space::viewMatrix(eye, rotation);
}

void ShadowMap::beginPass() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glClear(GL_DEPTH_BUFFER_BIT);
}

} // namespace rr
