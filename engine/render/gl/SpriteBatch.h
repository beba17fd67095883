#pragma once
#include <epoxy/gl.h>

#include <vector>

#include "engine/render/SpriteVertex.h"

namespace rr {

// Streams coloured triangles to the GPU and draws them; the buffer is refilled every draw.
class SpriteBatch {
public:
    SpriteBatch();
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    void draw(const std::vector<SpriteVertex>& vertices);

private:
    GLuint vao_ = 0, vbo_ = 0;
};

} // namespace rr
