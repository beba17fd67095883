#include "engine/render/gl/SkyTexture.h"

#include <array>

#include "engine/render/gl/Shaders.h"

namespace rr {

namespace {

// Each face's texels as uSkyRays: (x, y, 1) of a texel's place on the face, both -1 ... 1 with
// y = -1 at its first row, to the direction OpenGL's cube map looks it up by.
const std::array<glm::mat3, 6> kCubeFaceRays{{
    {{0, 0, -1}, {0, -1, 0}, {1, 0, 0}},   // +X
    {{0, 0, 1}, {0, -1, 0}, {-1, 0, 0}},   // -X
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},     // +Y
    {{1, 0, 0}, {0, 0, -1}, {0, -1, 0}},   // -Y
    {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}},    // +Z
    {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}},  // -Z
}};

// The rows of a face that look above the horizon: the whole top face, none of the bottom one
// and the first half of each side's.
int rowsAboveHorizon(int face, int size) { return face == 2 ? size : face == 3 ? 0 : size / 2; }

// Up to three cloud layers, 512 texels a face draw them within 2 of 255 of the per-pixel noise
// at 1280 x 720; five layers need 768.
int faceSizeFor(int cloudOctaves) { return cloudOctaves > 3 ? 768 : 512; }

} // namespace

SkyTexture::~SkyTexture() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
}

bool SkyTexture::build(Log& log) {
    if (!program_.build("sky bake", {shaders::kSkyVertex}, {shaders::kSkyPrelude, shaders::kSkyBase, shaders::kSkyBakeFragment}, log))
        return false;
    glGenFramebuffers(1, &framebuffer_);
    // Filtering across the faces' edges, so that no seam shows where two faces meet.
    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
    return true;
}

bool SkyTexture::update(const SkyBase& base) {
    if (!program_.valid() || baked_ == base) return false;
    bake(base);
    return true;
}

void SkyTexture::bake(const SkyBase& base) {
    const int size = faceSizeFor(base.cloudOctaves);
    if (size != faceSize_) {
        if (texture_) glDeleteTextures(1, &texture_);
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_CUBE_MAP, texture_);
        glTexStorage2D(GL_TEXTURE_CUBE_MAP, 1, GL_RGBA8, size, size);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        faceSize_ = size;
    }
    GLint drawFramebuffer = 0, readFramebuffer = 0;
    GLint viewport[4], scissor[4];
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    const std::array<GLenum, 4> capabilities{GL_SCISSOR_TEST, GL_DEPTH_TEST, GL_BLEND, GL_CULL_FACE};
    std::array<GLboolean, 4> wasOn{};
    for (size_t i = 0; i < capabilities.size(); ++i) wasOn[i] = glIsEnabled(capabilities[i]);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size, size);
    glEnable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program_.use();
    setSkyBaseUniforms(program_, base);
    // Below the horizon no clouds form, so those rows go without the noise.
    SkyBase clear = base;
    clear.cloudCover = 0;
    clear.cloudOctaves = 0;
    for (int face = 0; face < 6; ++face) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, texture_, 0);
        program_.set("uSkyRays", kCubeFaceRays[static_cast<size_t>(face)]);
        const int above = rowsAboveHorizon(face, size);
        if (above > 0) {
            setSkyBaseUniforms(program_, base);
            glScissor(0, 0, size, above);
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
        if (above < size) {
            setSkyBaseUniforms(program_, clear);
            glScissor(0, above, size, size - above);
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
    }
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X, 0, 0);

    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    for (size_t i = 0; i < capabilities.size(); ++i)
        if (wasOn[i]) glEnable(capabilities[i]);
        else glDisable(capabilities[i]);
    baked_ = base;
    ++bakes_;
}

} // namespace rr
