#include "engine/render/gl/PatternTextures.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace rr {

namespace {

constexpr int kSize = 128;

// A repeatable pseudo-random value in 0 ... 1 for a lattice point.
float lattice(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Smooth value noise that wraps every `period` lattice cells, so the texture tiles.
float valueNoise(float x, float y, int period) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    const float ux = fx * fx * (3 - 2 * fx), uy = fy * fy * (3 - 2 * fy);
    auto at = [&](int i, int j) { return lattice(((i % period) + period) % period, ((j % period) + period) % period); };
    const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return (a + (b - a) * ux) + ((c + (d - c) * ux) - (a + (b - a) * ux)) * uy;
}

// Brightness 0 ... 1 of the pattern at pixel (x, y); row y is v = y / kSize.
float brightness(TexturePattern pattern, int x, int y) {
    switch (pattern) {
    case TexturePattern::None: return 1.0f;
    case TexturePattern::Checker: return ((x / 16 + y / 16) % 2) == 0 ? 1.0f : 0.45f;
    case TexturePattern::Stripes: return ((x + y) / 16) % 2 == 0 ? 1.0f : 0.35f;
    case TexturePattern::Arrow: {
        const float u = (static_cast<float>(x) + 0.5f) / kSize - 0.5f, v = (static_cast<float>(y) + 0.5f) / kSize;
        const bool onChevron = std::abs(u) < 0.38f && std::abs(v - (0.72f - std::abs(u) * 0.9f)) < 0.11f;
        return onChevron ? 0.2f : 1.0f;
    }
    case TexturePattern::Noise: {
        float n = 0, amp = 0.5f, total = 0;
        for (int octave = 0, period = 8; octave < 4; ++octave, period *= 2, amp *= 0.5f) {
            const float scale = static_cast<float>(period) / kSize;
            n += amp * valueNoise(static_cast<float>(x) * scale, static_cast<float>(y) * scale, period);
            total += amp;
        }
        return 0.55f + 0.45f * n / total;
    }
    }
    return 1.0f;
}

GLuint makeTexture(TexturePattern pattern) {
    const int size = pattern == TexturePattern::None ? 1 : kSize;
    std::vector<uint8_t> pixels(static_cast<size_t>(size * size * 4));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const auto level = static_cast<uint8_t>(std::lround(brightness(pattern, x, y) * 255.0f));
            uint8_t* p = &pixels[static_cast<size_t>((y * size + x) * 4)];
            p[0] = p[1] = p[2] = level;
            p[3] = 255;
        }
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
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
