/*
 * Uploads each pattern's pixels as a square, mipmapped, repeating texture and keeps the names in
 * an array indexed by the pattern's value. Constructor and destructor both call OpenGL, so they
 * need a current context.
 */
#include "engine/render/gl/PatternTextures.h"

#include "engine/render/PatternPixels.h"

namespace rr {

namespace {

GLuint makeTexture(TexturePattern pattern) {
    const PatternImage image = patternPixels(pattern);
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.size, image.size, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // Mipmaps are made from level 0, so this has to follow the upload.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    return tex;
}

} // namespace

PatternTextures::PatternTextures() {
    for (size_t i = 0; i < textures_.size(); ++i) textures_[i] = makeTexture(static_cast<TexturePattern>(i));
}

PatternTextures::~PatternTextures() { glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data()); }

} // namespace rr
