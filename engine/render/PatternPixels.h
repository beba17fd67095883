#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Material.h"

namespace rr {

// The pixels of a procedural texture: `size` x `size` RGBA, row y at v = y / size. Every
// pattern tiles seamlessly over uv 0 ... 1; the arrow points along +v, the wood's grain and
// the metal's brushing run along v.
struct PatternImage {
    int size = 0;
    std::vector<uint8_t> rgba;
};

PatternImage patternPixels(TexturePattern pattern);

} // namespace rr
