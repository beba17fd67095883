#pragma once
#include <epoxy/gl.h>

#include "engine/core/Math.h"

namespace rr {

// The depth of the scene as the directional light sees it, over a square region around what
// the main camera looks at.
class ShadowMap {
public:
    explicit ShadowMap(int size = 2048);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Aims the light's view at a box `distance` metres across in front of the camera, for a
    // light travelling along `lightDirection`; the box moves in whole texels so that shadow
    // edges do not shimmer as the camera moves.
    void aim(const Vec3& cameraPosition, const Vec3& cameraForward, const Vec3& lightDirection, float distance);
    const Mat4& lightViewProjection() const { return viewProjection_; }
    // Texels along one metre across the light's view, as last aimed.
    float texelsPerMetre() const { return texelsPerMetre_; }

    // Binds the map as the framebuffer and clears it; unbind by binding another.
    void beginPass();
    GLuint depthTexture() const { return depth_; }
    int size() const { return size_; }

private:
    int size_;
    GLuint framebuffer_ = 0;
    GLuint depth_ = 0;
    Mat4 viewProjection_{1.0f};
    float texelsPerMetre_ = 1;
};

} // namespace rr
