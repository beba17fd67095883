#pragma once
#include <epoxy/gl.h>

#include <array>

#include "engine/render/Material.h"

namespace rr {

// One repeating texture per procedural pattern (plain white for none), made from
// patternPixels when the renderer starts.
class PatternTextures {
public:
    PatternTextures();
    ~PatternTextures();
    PatternTextures(const PatternTextures&) = delete;
    PatternTextures& operator=(const PatternTextures&) = delete;

    GLuint texture(TexturePattern pattern) const { return textures_[static_cast<size_t>(pattern)]; }

private:
    std::array<GLuint, kTexturePatternCount> textures_{};
};

} // namespace rr
