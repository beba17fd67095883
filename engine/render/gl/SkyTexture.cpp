#include "engine/render/gl/SkyTexture.h"

#include <array>

#include "engine/render/gl/Shaders.h"

namespace rr {

namespace {

constexpr int kCubeFaces = 6;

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

void SkyTexture::allocate(int size) {
    if (texture_) glDeleteTextures(1, &texture_);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_CUBE_MAP, texture_);
    glTexStorage2D(GL_TEXTURE_CUBE_MAP, 1, GL_RGBA8, size, size);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Each face one colour attachment, in the order kSkyBakeFragment writes them.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    std::array<GLenum, kCubeFaces> buffers{};
    for (int face = 0; face < kCubeFaces; ++face) {
        const auto i = static_cast<size_t>(face);
        buffers[i] = GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(face);
        glFramebufferTexture2D(GL_FRAMEBUFFER, buffers[i], GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), texture_, 0);
    }
    glDrawBuffers(kCubeFaces, buffers.data());
    faceSize_ = size;
}

void SkyTexture::bake(const SkyBase& base) {
    GLint drawFramebuffer = 0, readFramebuffer = 0;
    GLint viewport[4];
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const std::array<GLenum, 4> capabilities{GL_SCISSOR_TEST, GL_DEPTH_TEST, GL_BLEND, GL_CULL_FACE};
    std::array<GLboolean, 4> wasOn{};
    for (size_t i = 0; i < capabilities.size(); ++i) wasOn[i] = glIsEnabled(capabilities[i]);

    const int size = faceSizeFor(base.cloudOctaves);
    if (size != faceSize_) allocate(size);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size, size);
    for (GLenum c : capabilities) glDisable(c);
    program_.use();
    program_.set("uSkyRays", glm::mat3(1.0f));  // each texel's place on the face, as it is
    setSkyBaseUniforms(program_, base);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    for (size_t i = 0; i < capabilities.size(); ++i)
        if (wasOn[i]) glEnable(capabilities[i]);
    baked_ = base;
    ++bakes_;
}

} // namespace rr
