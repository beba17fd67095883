#pragma once
#include <epoxy/gl.h>

#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/SkyLook.h"
#include "engine/render/gl/SkyTexture.h"

namespace rr {

class Log;

// The sky behind everything: a full-screen triangle at the far plane, drawn with the depth
// test after the opaque surfaces so that only the pixels they leave are shaded. Each pixel
// looks up the baked gradient and clouds (SkyTexture, baked again when they change) and adds
// the sun's disc and glow, which stay where the light is while the sky turns, and at night the
// stars, whose points are finer than any texture of a sensible size; only a sky with stars
// pays for them.
class SkyPass {
public:
    SkyPass() = default;
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    // Builds the programs; a failure is logged.
    bool build(Log& log);
    // Draws `look` for a camera's view-projection into the bound framebuffer's viewport; the
    // sun lies `towardsSun` (world space, unit) and shines `sunColor`. Leaves depth writes on.
    void draw(const Mat4& viewProjection, const SkyLook& look, const Vec3& towardsSun, const Vec3& sunColor);
    const SkyTexture& texture() const { return texture_; }

private:
    GlProgram plain_, starry_;
    SkyTexture texture_;
    GLuint vao_ = 0;  // the triangle needs no vertex data, but the core profile needs a VAO
};

} // namespace rr
