#pragma once
#include <array>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/gl/GlProgram.h"

namespace rr {

class Log;

// The texture units the surface programs read their pattern and the shadow map from.
inline constexpr GLint kPatternUnit = 0;
inline constexpr GLint kShadowUnit = 1;

// What one draw of a surface needs of its program. A software rasteriser runs both sides of a
// branch on a uniform for every vertex and pixel, so each choice is compiled in instead: a
// variant leaves out the lighting, the shadow lookup, the pattern lookup or the fog it does
// not need, and the varyings that would carry them.
struct SurfaceVariant {
    bool lit = true;
    bool shadowed = false;  // the light casts shadows and this surface receives them; lit only
    bool textured = true;   // samples its pattern; the plain white one needs no lookup
};

// What every draw with one camera shares.
struct SurfaceFrame {
    Mat4 viewProjection{1.0f};
    Mat4 lightViewProjection{1.0f};  // orthographic, into the shadow map's clip space
    Vec3 lightDirection{0, -1, 0};   // the way the light travels
    Vec3 lightColor{0, 0, 0};
    Vec3 ambient{0, 0, 0};
    float shadowStrength = 0;
    int fogMode = 0;  // 0 off, 1 linear, 2 exponential, 3 exponential squared
    Vec3 fogColor{0, 0, 0};
    Vec3 fogParams{0, 0, 0};  // start, end, density
    Vec3 cameraPosition{0, 0, 0};
};

// One of the surface vertex programs (kSurfaceVertex, kModelVertex) with the surface fragment
// program, in every variant and fog mode, each built the first time a draw asks for it. The
// frame's and the material's uniforms are kept here and given to a variant when it is next
// used, so that a draw may switch variants freely.
class SurfaceProgram {
public:
    static constexpr int kFogModes = 4;
    static constexpr int kVariantCount = 3 * 2 * kFogModes;  // unlit, lit, lit and shadowed

    SurfaceProgram(Log& log, std::string name, const char* vertexBody);

    // Builds the variant in `fogMode` unless it is built; false (and logged once) on failure.
    bool build(const SurfaceVariant& variant, int fogMode);
    void setFrame(const SurfaceFrame& frame);
    // The colour and texture transform (scale xy, offset zw) of the model program's draws.
    void setMaterial(const Color& color, const Vec4& textureTransform);
    // Makes the variant in the frame's fog mode current with the uniforms set so far; false
    // when it cannot be built, and nothing should be drawn with it then.
    bool use(const SurfaceVariant& variant);

private:
    struct Slot {
        GlProgram program;
        bool failed = false;
        unsigned frameStamp = 0, materialStamp = 0;
    };
    Slot& slot(const SurfaceVariant& variant, int fogMode);

    Log& log_;
    std::string name_;
    const char* vertexBody_;
    std::array<Slot, kVariantCount> slots_;
    SurfaceFrame frame_;
    Color color_{1, 1, 1, 1};
    Vec4 textureTransform_{1, 1, 0, 0};
    unsigned frameStamp_ = 1, materialStamp_ = 1;
};

} // namespace rr
