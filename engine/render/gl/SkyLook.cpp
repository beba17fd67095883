/*
 * Turns a sky material, a camera and the sun into the uniforms of the sky shaders. SkyLook::of
 * reads and clamps the material's values; its base part feeds the baked cube map, while the rest
 * goes to the per-pixel sun and stars. Rays and sun direction pass through the same turn about the
 * up axis, so they meet in one sky space.
 */
#include "engine/render/gl/SkyLook.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Material.h"
#include "engine/render/gl/GlProgram.h"

namespace rr {

namespace {

Vec3 skyColorOf(const Material& m, const char* name) {
    const Color c = m.getColor(name);
    return {c.r, c.g, c.b};
}

// A quarter turn takes +X to +Z; height never changes.
glm::dvec3 turnAboutUp(const glm::dvec3& v, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return {c * v.x - s * v.z, v.y, s * v.x + c * v.z};
}

} // namespace

SkyLook SkyLook::of(const Material& sky, int cloudOctaves) {
    SkyLook look;
    SkyBase& b = look.base;
    b.skyColor = skyColorOf(sky, "_SkyColor");
    b.horizonColor = skyColorOf(sky, "_HorizonColor");
    b.groundColor = skyColorOf(sky, "_GroundColor");
    b.cloudCover = std::clamp(sky.getFloat("_CloudCover"), 0.0f, 1.0f);
    b.cloudOctaves = std::max(cloudOctaves, 0);
    // Either one alone draws no clouds; one form for "none" spares a bake.
    if (b.cloudCover <= 0 || b.cloudOctaves == 0) {
        // SkyBase compares by value, so both fields are zeroed to make all cloudless skies equal.
        b.cloudCover = 0;
        b.cloudOctaves = 0;
    }
    b.exposure = sky.getFloat("_Exposure", 1);
    look.sunSize = std::max(0.0f, sky.getFloat("_SunSize"));
    look.starDensity = std::clamp(sky.getFloat("_StarDensity"), 0.0f, 1.0f);
    look.rotation = glm::radians(sky.getFloat("_Rotation"));
    return look;
}

Vec3 toSkySpace(const Vec3& direction, float rotation) { return Vec3(turnAboutUp(glm::dvec3(direction), rotation)); }

// The far point minus the near point gives a direction free of the camera's position. Undivided by
// its length it is linear in x and y, so three samples fix the whole matrix: the columns are the
// change per unit x, the change per unit y, and the centre.
glm::mat3 skyRays(const Mat4& viewProjection, float rotation) {
    const glm::dmat4 inverse = glm::inverse(glm::dmat4(viewProjection));
    auto ray = [&](double x, double y) {
        const glm::dvec4 near = inverse * glm::dvec4(x, y, -1, 1), far = inverse * glm::dvec4(x, y, 1, 1);
        return turnAboutUp(glm::dvec3(far) / far.w - glm::dvec3(near) / near.w, rotation);
    };
    const glm::dvec3 centre = ray(0, 0);
    // Unit length in the middle keeps the interpolated values near 1.
    const double scale = 1 / glm::length(centre);
    return glm::mat3(glm::dmat3((ray(1, 0) - centre) * scale, (ray(0, 1) - centre) * scale, centre * scale));
}

void setSkyBaseUniforms(GlProgram& p, const SkyBase& b) {
    p.set("uSkyColor", b.skyColor);
    p.set("uHorizonColor", b.horizonColor);
    p.set("uGroundColor", b.groundColor);
    p.set("uCloudCover", b.cloudCover);
    p.set("uCloudOctaves", b.cloudOctaves);
    p.set("uExposure", b.exposure);
}

void setSkyLightUniforms(GlProgram& p, const SkyLook& look, const Vec3& towardsSun, const Vec3& sunColor) {
    const double size = look.sunSize;
    p.set("uSunDirection", toSkySpace(towardsSun, look.rotation));
    // Black is what removes the sun: with a zero shape the shader's glow would still be 0.3
    // everywhere.
    p.set("uSunColor", size > 0 ? sunColor * look.base.exposure : Vec3(0));
    // smoothstep(cos(1.3 size), cos(size), toSun) and exp((toSun - 1) / (4 size)), their
    // constants worked out once here instead of in every pixel.
    Vec3 shape(0);
    // The factor log2e turns exp into the shader's exp2: size 0.05 gives 1.4427 / 0.2, about 7.2.
    // The 1e-9 floor keeps a tiny disc from dividing by zero.
    if (size > 0) {
        const double start = std::cos(size * 1.3), end = std::cos(size);
        shape = Vec3(static_cast<float>(start), static_cast<float>(1 / std::max(end - start, 1e-9)),
                     static_cast<float>(std::numbers::log2e / (size * 4)));
    }
    p.set("uSunShape", shape);
    // Density 0.5 gives 0.985, so about 1.5 percent of the cells hold a star; full density gives 3
    // percent.
    p.set("uStarThreshold", 1 - look.starDensity * 0.03f);
    p.set("uStarExposure", look.base.exposure);
}

} // namespace rr
