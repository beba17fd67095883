#pragma once
#include "engine/core/Math.h"

namespace rr {

class GlProgram;
class Material;

// What the sky's cube map holds (skyBase in Shaders.h): the gradient and the clouds, exposed.
struct SkyBase {
    Vec3 skyColor{0, 0, 0}, horizonColor{0, 0, 0}, groundColor{0, 0, 0};
    float cloudCover = 0;  // 0 ... 1; 0 whenever cloudOctaves is
    int cloudOctaves = 0;  // the quality's noise layers; 0 whenever cloudCover is
    float exposure = 1;
    bool operator==(const SkyBase&) const = default;
};

// A sky material's values as the sky's programs read them.
struct SkyLook {
    SkyBase base;
    float sunSize = 0;      // angular radius, radians; 0: no sun
    float starDensity = 0;  // 0 ... 1
    float rotation = 0;     // radians about +Y: the clouds and the stars turn with it

    // "_SkyColor", "_HorizonColor", "_GroundColor", "_SunSize", "_CloudCover", "_StarDensity",
    // "_Exposure" and "_Rotation" (degrees), with the quality's cloud layers.
    static SkyLook of(const Material& sky, int cloudOctaves);
};

// A world direction in sky space, turned by `rotation` radians about +Y.
Vec3 toSkySpace(const Vec3& direction, float rotation);

// uSkyRays for a camera's view-projection: the sky-space direction through each point of the
// screen from (x, y, 1) of its normalised device coordinates. Worked out in double precision:
// the far plane's w nearly cancels, which in single precision bends the rays by a tenth of a
// pixel, enough to shift the stars.
glm::mat3 skyRays(const Mat4& viewProjection, float rotation);

// The uniforms of kSkyBase.
void setSkyBaseUniforms(GlProgram& program, const SkyBase& base);
// The uniforms of kSkyLights: the sun lies `towardsSun` (world space, unit) and shines `sunColor`.
void setSkyLightUniforms(GlProgram& program, const SkyLook& look, const Vec3& towardsSun, const Vec3& sunColor);

} // namespace rr
