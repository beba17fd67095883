#pragma once
#include <epoxy/gl.h>

#include <optional>

#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/SkyLook.h"

namespace rr {

class Log;

// The gradient and clouds of a sky (SkyBase), baked into an 8-bit cube map in sky space: the
// sky's pixels then cost one lookup instead of the noise. Each face holds the directions
// skyTexel (Shaders.h) maps onto it. It bakes again only when what it holds changes; a bake
// keeps the bound framebuffer, the viewport and the capabilities it turns off.
class SkyTexture {
public:
    SkyTexture() = default;
    ~SkyTexture();
    SkyTexture(const SkyTexture&) = delete;
    SkyTexture& operator=(const SkyTexture&) = delete;

    // Builds the bake's program; a failure is logged. Needs the VAO of a full-screen triangle bound
    // whenever it bakes.
    bool build(Log& log);
    // Bakes `base` unless the cube already holds it. True when it baked.
    bool update(const SkyBase& base);
    GLuint texture() const { return texture_; }
    // Texels along a face's edge: finer cloud layers need finer texels.
    int faceSize() const { return faceSize_; }
    int bakes() const { return bakes_; }

private:
    void bake(const SkyBase& base);
    // A new cube of `size` texels a side, attached to the framebuffer.
    void allocate(int size);

    GlProgram program_;
    GLuint texture_ = 0, framebuffer_ = 0;
    int faceSize_ = 0;
    std::optional<SkyBase> baked_;
    int bakes_ = 0;
};

} // namespace rr
