#pragma once
#include <epoxy/gl.h>

#include "engine/render/Image.h"

namespace rr {

// An off-screen colour and depth target, for screenshots at a multiple of the window's size.
class Framebuffer {
public:
    // Check valid(): a size beyond what the driver allows makes an unusable target.
    Framebuffer(int width, int height);
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    bool valid() const { return valid_; }
    GLuint id() const { return framebuffer_; }
    // The pixels drawn, top row first.
    Image read() const;

private:
    int width_, height_;
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    bool valid_ = false;
};

} // namespace rr
