#include "engine/render/PatternPixels.h"

#include <stb/stb_perlin.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace rr {

namespace {

constexpr int kMarkingSize = 128;
constexpr int kSurfaceSize = 256;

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

// Perlin noise in -1 ... 1 at uv (u, v), `fu` x `fv` cells across the tile (powers of two up
// to 256, so that it wraps), in layer `seed`.
float perlin(float u, float v, int fu, int fv, int seed = 0) {
    return stb_perlin_noise3_seed(u * static_cast<float>(fu), v * static_cast<float>(fv), 0.5f, fu, fv, 0, seed);
}

// Octaves of perlin() from `cells` cells across, each twice as fine and half as strong; -1 ... 1.
float fbm(float u, float v, int cells, int octaves, int seed = 0) {
    float sum = 0, amp = 1, total = 0;
    for (int i = 0; i < octaves; ++i, cells *= 2, amp *= 0.5f) {
        sum += amp * perlin(u, v, cells, cells, seed + i);
        total += amp;
    }
    return sum / total;
}

Vec3 grey(float level) { return {level, level, level}; }

float markingLevel(TexturePattern pattern, int x, int y) {
    switch (pattern) {
    case TexturePattern::Checker: return ((x / 16 + y / 16) % 2) == 0 ? 1.0f : 0.45f;
    case TexturePattern::Stripes: return ((x + y) / 16) % 2 == 0 ? 1.0f : 0.35f;
    case TexturePattern::Arrow: {
        // A chevron pointing along +u, the way a texture offset that falls with time moves it:
        // road arrows scroll that way along the road.
        const float along = (static_cast<float>(x) + 0.5f) / kMarkingSize;
        const float across = (static_cast<float>(y) + 0.5f) / kMarkingSize - 0.5f;
        const bool onChevron = std::abs(across) < 0.38f && std::abs(along - (0.72f - std::abs(across) * 0.9f)) < 0.11f;
        return onChevron ? 1.0f : 0.2f;
    }
    case TexturePattern::Noise: {
        float n = 0, amp = 0.5f, total = 0;
        for (int octave = 0, period = 8; octave < 4; ++octave, period *= 2, amp *= 0.5f) {
            const float scale = static_cast<float>(period) / kMarkingSize;
            n += amp * valueNoise(static_cast<float>(x) * scale, static_cast<float>(y) * scale, period);
            total += amp;
        }
        return 0.55f + 0.45f * n / total;
    }
    default: return 1.0f;
    }
}

// A surface's colour at uv (u, v).
Vec3 surfaceColor(TexturePattern pattern, float u, float v) {
    switch (pattern) {
    case TexturePattern::Asphalt: {
        // Dark grit with a few pale stones, and worn patches over a few metres.
        const float patch = fbm(u, v, 4, 2, 1), grit = fbm(u, v, 64, 2, 3);
        const float stone = perlin(u, v, 128, 128, 7) > 0.55f ? 0.12f : 0.0f;
        return grey(0.23f + 0.04f * patch + 0.05f * grit + stone) * Vec3(1.0f, 1.0f, 1.04f);
    }
    case TexturePattern::Dirt: {
        const float clumps = fbm(u, v, 8, 3, 11), pebbles = perlin(u, v, 64, 64, 13);
        const Vec3 light(0.52f, 0.40f, 0.27f), dark(0.33f, 0.24f, 0.16f);
        Vec3 c = glm::mix(dark, light, std::clamp(0.5f + 0.6f * clumps, 0.0f, 1.0f));
        if (pebbles > 0.45f) c *= 0.75f;
        return c;
    }
    case TexturePattern::Grass: {
        const float patch = fbm(u, v, 4, 3, 21);
        // Blades: fine noise, a little longer along v.
        const float blades = perlin(u, v, 128, 64, 23);
        const Vec3 lush(0.20f, 0.42f, 0.13f), dry(0.42f, 0.48f, 0.20f);
        const Vec3 c = glm::mix(lush, dry, std::clamp(0.35f + 0.7f * patch, 0.0f, 1.0f));
        return c * (0.85f + 0.25f * blades);
    }
    case TexturePattern::Wood: {
        // Four planks across u, the grain running along v, dark seams between planks.
        const float plank = std::floor(u * 4);
        const float inPlank = u * 4 - plank;
        const float warp = fbm(u, v, 4, 2, 31 + static_cast<int>(plank));
        const float grain = 0.5f + 0.5f * std::sin((inPlank * 9 + warp * 3) * 6.2831853f);
        const Vec3 c = Vec3(0.58f, 0.40f, 0.23f) * (0.80f + 0.15f * grain + 0.06f * lattice(static_cast<int>(plank), 5));
        return inPlank < 0.03f || inPlank > 0.97f ? c * 0.45f : c;
    }
    case TexturePattern::Metal: {
        // Brushed steel: streaks along v, and a seam around each quarter panel.
        const float brushed = perlin(u, v, 128, 4, 41), tone = fbm(u, v, 4, 2, 43);
        const float fu = std::fmod(u * 2, 1.0f), fv = std::fmod(v * 2, 1.0f);
        const bool seam = fu < 0.01f || fu > 0.99f || fv < 0.01f || fv > 0.99f;
        const Vec3 c = Vec3(0.60f, 0.63f, 0.67f) * (0.92f + 0.06f * brushed + 0.04f * tone);
        return seam ? c * 0.55f : c;
    }
    case TexturePattern::Concrete: {
        // Cast slabs: blotches, grit, and joints between two slabs each way.
        const float blotch = fbm(u, v, 8, 3, 51), grit = perlin(u, v, 128, 128, 53);
        const float fu = std::fmod(u * 2, 1.0f), fv = std::fmod(v * 2, 1.0f);
        const bool joint = fu < 0.008f || fu > 0.992f || fv < 0.008f || fv > 0.992f;
        const Vec3 c = Vec3(0.63f, 0.62f, 0.59f) * (0.90f + 0.08f * blotch + 0.05f * grit);
        return joint ? c * 0.6f : c;
    }
    case TexturePattern::Water: {
        // Deep blue with paler wave crests.
        const float waves = fbm(u, v, 4, 4, 61);
        const float crest = std::pow(std::clamp(1.0f - std::abs(waves) * 3.0f, 0.0f, 1.0f), 4.0f);
        return glm::mix(Vec3(0.07f, 0.22f, 0.36f), Vec3(0.35f, 0.55f, 0.68f), crest * 0.6f + 0.1f * (waves + 1));
    }
    default: return grey(1);
    }
}

bool isSurface(TexturePattern pattern) { return pattern >= TexturePattern::Asphalt; }

} // namespace

PatternImage patternPixels(TexturePattern pattern) {
    PatternImage image;
    image.size = pattern == TexturePattern::None ? 1 : isSurface(pattern) ? kSurfaceSize : kMarkingSize;
    const auto size = static_cast<size_t>(image.size);
    image.rgba.resize(size * size * 4);
    for (int y = 0; y < image.size; ++y)
        for (int x = 0; x < image.size; ++x) {
            const Vec3 c = isSurface(pattern) ? surfaceColor(pattern, static_cast<float>(x) / image.size,
                                                             static_cast<float>(y) / image.size)
                                              : grey(markingLevel(pattern, x, y));
            uint8_t* p = &image.rgba[(static_cast<size_t>(y) * size + static_cast<size_t>(x)) * 4];
            for (int i = 0; i < 3; ++i) p[i] = static_cast<uint8_t>(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255.0f));
            p[3] = 255;
        }
    return image;
}

} // namespace rr
