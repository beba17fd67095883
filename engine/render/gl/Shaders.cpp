/*
 * Supplies the GLSL text of the renderer's programs as string pieces. Pieces that open with their
 * own version line either compile alone or, like kSkyPrelude, must come first; the others are
 * joined behind such a line, after whatever defines the functions they call. In the surface
 * programs a vertex main passes world position, normal and tint to shadeVertex, whose outputs
 * kSurfaceFragment reads. Both stages declare those under the same preprocessor conditions, so
 * they must be compiled with equal definitions. The sky is split into a baked base and per-pixel
 * lights, tied together by skyTexel and its inverse fromTexel.
 */
#include "engine/render/gl/Shaders.h"

namespace rr::shaders {

// GLSL allows only white space and comments before the version line. The newline at its end lets a
// definition follow directly.
const char* const kVersion = "#version 330 core\n";

// A definition of FOG_MODE must stand before this piece to replace the uniform. With start 10 and
// end 50, linear fog at distance 20 gives (50 - 20) / 40 = 0.75; the lower bound on the divisor
// covers start equal to end. Modes other than 0, 1 and 2 take the squared form.
const char* const kFogPrelude = R"(
#ifndef FOG_MODE
uniform int uFogMode;
#define FOG_MODE uFogMode
#endif
uniform vec3 uFogParams;
uniform vec3 uCameraPosition;
// How much of a vertex's own colour shows through the fog: 1 near, towards 0 far away.
float fogVisibility(vec3 worldPos) {
    if (FOG_MODE == 0) return 1.0;
    float d = length(worldPos - uCameraPosition);
    if (FOG_MODE == 1) return clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
    if (FOG_MODE == 2) return exp(-uFogParams.z * d);
    return exp(-(uFogParams.z * d) * (uFogParams.z * d));
}
)";

// FOG_MODE is tested by #if here, so it has to be a literal number; the uniform fallback of
// kFogPrelude cannot serve. Of the shadow coordinate, a clip-space z of 0 becomes 0.4992 and 1
// becomes 0.9992. The calling main writes vUv itself.
const char* const kSurfaceVertexShading = R"(
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec4 vTint;
#if TEXTURED
out vec2 vUv;
#endif
#if FOG_MODE != 0
out float vFogVisibility;
#endif
#if LIT
out vec3 vNormal;
#endif
#if SHADOWED
out vec3 vShadowCoord;
#endif
// Everything a variant passes on but the texture coordinates. The light is worked out per
// pixel from the normal renormalised there: per vertex, the far terrain's large smooth
// triangles would show bands.
void shadeVertex(vec4 world, vec3 normal, vec4 tint) {
#if FOG_MODE != 0
    vFogVisibility = fogVisibility(world.xyz);
#endif
#if LIT
    vNormal = normal;
#endif
#if SHADOWED
    // The light's projection is orthographic (w is 1): into the map's 0 ... 1, less the depth
    // bias that keeps a lit face from shadowing itself.
    vShadowCoord = (uLightViewProjection * world).xyz * 0.5 + vec3(0.5, 0.5, 0.5 - 0.0008);
#endif
    vTint = tint;
    gl_Position = uViewProjection * world;
}
)";

// A mat4 attribute fills four locations and a mat3 three, so the copy's data runs from 4 to 12.
// The separate normal matrix lets a shape be scaled unevenly without tilting its normals.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aColor;
layout(location = 9) in vec4 aTextureTransform;  // scale xy, offset zw
layout(location = 10) in mat3 aNormalMatrix;
void main() {
#if TEXTURED
    // The texture transform is affine, so it may as well be applied before interpolation.
    vUv = aUv * aTextureTransform.xy + aTextureTransform.zw;
#endif
    shadeVertex(aModel * vec4(aPosition, 1.0), aNormalMatrix * aNormal, aColor);
}
)";

// Here the texture transform is one uniform for the whole draw, not a value per copy. An even
// scale changes only a normal's length, which kSurfaceFragment undoes by normalising; an uneven
// one would bend the lighting.
const char* const kModelVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aTint;
uniform vec4 uColor;
uniform vec4 uTextureTransform;  // scale xy, offset zw
void main() {
#if TEXTURED
    vUv = aUv * uTextureTransform.xy + uTextureTransform.zw;
#endif
    // Copies are turned and scaled evenly, so the model matrix carries normals too.
    shadeVertex(aModel * vec4(aPosition, 1.0), mat3(aModel) * aNormal, uColor * aColor * aTint);
}
)";

// Fog is mixed in last so that its colour is not lit, and alpha stays unfogged. Shadow weakens
// only the directional part: diffuse 0.8, fully hidden at strength 0.75, becomes 0.8 * 0.25 = 0.2,
// with the ambient light untouched. The 0.0008 in the depth test is the bias from shadeVertex, so
// the two must change together.
const char* const kSurfaceFragment = R"(
in vec4 vTint;
#if TEXTURED
in vec2 vUv;
uniform sampler2D uPattern;
#endif
#if FOG_MODE != 0
in float vFogVisibility;
uniform vec3 uFogColor;
#endif
#if LIT
in vec3 vNormal;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#endif
#if SHADOWED
in vec3 vShadowCoord;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
#endif
out vec4 fragColor;

void main() {
    vec4 base = vTint;
#if TEXTURED
    base *= texture(uPattern, vUv);
#endif
    vec3 rgb = base.rgb;
#if LIT
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
#if SHADOWED
    // One comparing lookup: with the smooth filter the depth texture blends the four nearest
    // results, which softens the edges at a ninth of the cost of a 3 x 3 kernel. Beside the
    // map its border reads as farthest, so only points beyond its depth need a test here.
    float visible = vShadowCoord.z > 1.0 - 0.0008 ? 1.0 : texture(uShadowMap, vShadowCoord);
    diffuse *= mix(1.0, visible, uShadowStrength);
#endif
    rgb *= uAmbient + uLightColor * diffuse;
#endif
#if FOG_MODE != 0
    rgb = mix(uFogColor, rgb, vFogVisibility);
#endif
    fragColor = vec4(rgb, base.a);
}
)";

const char* const kModelShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uLightViewProjection;
// The vertex into the world first: two matrix-vector products, not a matrix product per vertex.
void main() { gl_Position = uLightViewProjection * (aModel * vec4(aPosition, 1.0)); }
)";

// Depth is written without any output from here, which suits the colourless framebuffer of
// ShadowMap.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// Needs no vertex buffer: ids 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), one
// triangle that covers the whole viewport. Its depth is exactly 1, so a strict less-than test
// against a depth buffer cleared to 1 would reject it. An identity uSkyRays yields the (s, t, 1)
// that kSkyBakeFragment expects.
const char* const kSkyVertex = R"(#version 330 core
uniform mat3 uSkyRays;  // (x, y, 1) of a point in normalised device coordinates -> its direction in sky space
out vec3 vDirection;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    // A ray's direction is linear across the screen, so it may be interpolated unnormalised.
    vDirection = uSkyRays * vec3(p, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The hash depends on its argument alone, so clouds and stars keep their pattern between frames.
// skyTexel turns a height of 0.04 into 0.2; its result is not unit length, which a cube lookup
// does not need.
const char* const kSkyPrelude = R"(#version 330 core
float hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

// Where the cube map holds a unit direction's colour: the square root of the height stretches
// the texels near the horizon, where the gradient bends sharply, so that linear filtering
// follows the bend there.
vec3 skyTexel(vec3 d) { return vec3(d.x, sign(d.y) * sqrt(abs(d.y)), d.z); }
)";

// Two noise layers leave amp at 0.125, so their sum is scaled by 0.96875 / 0.75, while five are
// scaled by 1. With a cover of 0.4, noise below 0.6 is clear sky and above 0.8 full cloud. Adding
// 0.2 to the height keeps the cloud plane finite at the horizon, and cover stops at 0.85, so some
// sun gets through.
const char* const kSkyBase = R"(
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform vec3 uGroundColor;
uniform float uCloudCover;   // 0 ... 1
uniform int uCloudOctaves;   // noise layers of the clouds; fewer are cheaper
uniform float uExposure;

float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    float a = hash(vec3(i, 0.0)), b = hash(vec3(i + vec2(1, 0), 0.0));
    float c = hash(vec3(i + vec2(0, 1), 0.0)), d = hash(vec3(i + vec2(1, 1), 0.0));
    return mix(mix(a, b, u.x), mix(c, d, u.x), u.y);
}

float fbm(vec2 p) {
    float sum = 0.0, amp = 0.5;
    for (int i = 0; i < uCloudOctaves; ++i) {
        sum += amp * noise(p);
        p *= 2.03;
        amp *= 0.5;
    }
    // Scaled to the range five layers reach, so the cover looks alike at every quality.
    return sum / max(1.0 - 2.0 * amp, 0.5) * 0.96875;
}

// The gradient and the clouds towards unit sky-space direction d, exposed, and in alpha how
// much of what lies behind the clouds (the sun, the stars) shows through them.
vec4 skyBase(vec3 d) {
    vec3 rgb = d.y >= 0.0 ? mix(uHorizonColor, uSkyColor, pow(clamp(d.y, 0.0, 1.0), 0.5))
                          : mix(uHorizonColor, uGroundColor, pow(clamp(-d.y, 0.0, 1.0), 0.35));
    float cover = 0.0;
    if (uCloudCover > 0.0 && uCloudOctaves > 0 && d.y > 0.0) {
        float n = fbm(d.xz / (d.y + 0.2) * 1.5);
        cover = smoothstep(1.0 - uCloudCover, 1.2 - uCloudCover, n) * smoothstep(0.0, 0.2, d.y) * 0.85;
        rgb = mix(rgb, mix(vec3(0.75), vec3(1.0), n), cover);
    }
    return vec4(rgb * uExposure, 1.0 - cover);
}
)";

const char* const kSkyStars = R"(
#define SKY_STARS
)";

// Calls hash, so kSkyPrelude must come before it. The glow reaches 0.3 of the sun's colour in the
// sun's direction and halves each time toSun drops by 1 / uSunShape.z.
const char* const kSkyLights = R"(
uniform vec3 uSunDirection;  // towards the sun, in sky space
uniform vec3 uSunColor;      // exposed; black without a sun
uniform vec3 uSunShape;      // the disc's smoothstep as (start, 1 / width), the glow's falloff as a power of 2
uniform float uStarThreshold;  // the share of star cells that hold no star
uniform float uStarExposure;

// The sun's disc and glow and, with SKY_STARS, the stars, exposed, towards unit sky-space
// direction d: what the clouds cover.
vec3 skyLights(vec3 d) {
    float toSun = dot(d, uSunDirection);
    float t = clamp((toSun - uSunShape.x) * uSunShape.y, 0.0, 1.0);
    vec3 light = uSunColor * (t * t * (3.0 - 2.0 * t) + 0.3 * exp2((toSun - 1.0) * uSunShape.z));
#ifdef SKY_STARS
    float r = length(fract(d * 160.0) - 0.5);
    if (d.y > 0.0 && hash(floor(d * 160.0)) > uStarThreshold)
        light += vec3(smoothstep(0.35, 0.05, r) * smoothstep(0.0, 0.1, d.y) * uStarExposure);
#endif
    return light;
}
)";

// For e = (0.6, 0.8, 0), k^2 is about 1.184 and d about (0.653, 0.758, 0); skyTexel stretches that
// back to the ratio 0.8 / 0.6. Any change to skyTexel needs the matching change in fromTexel, or
// the baked sky shifts in height.
const char* const kSkyBakeFragment = R"(
in vec3 vDirection;      // (s, t, 1): a texel's place on a face, s and t -1 ... 1, t = -1 at its first row
out vec4 fragColor[6];   // the six faces, in OpenGL's order +X, -X, +Y, -Y, +Z, -Z

// The unit direction d whose skyTexel(d) points along unit e: d = (k e.x, sign(e.y) k^2 e.y^2,
// k e.z) with |d| = 1, a quadratic in k^2 solved in the form that stays exact as e.y nears 0.
vec3 fromTexel(vec3 e) {
    float a = e.x * e.x + e.z * e.z, b = e.y * e.y;
    float k2 = 2.0 / (a + sqrt(a * a + 4.0 * b * b));
    float k = sqrt(k2);
    return vec3(k * e.x, sign(e.y) * k2 * b, k * e.z);
}

vec4 texel(vec3 lookup) { return skyBase(fromTexel(normalize(lookup))); }

// All six faces in one pass: the rasteriser runs one batch instead of one per face.
void main() {
    vec2 t = vDirection.xy;
    // The direction OpenGL looks each face's texel up by.
    fragColor[0] = texel(vec3(1.0, -t.y, -t.x));
    fragColor[1] = texel(vec3(-1.0, -t.y, t.x));
    fragColor[2] = texel(vec3(t.x, 1.0, t.y));
    fragColor[3] = texel(vec3(t.x, -1.0, -t.y));
    fragColor[4] = texel(vec3(t.x, -t.y, 1.0));
    fragColor[5] = texel(vec3(-t.x, -t.y, -1.0));
}
)";

// Normalising is required, since the dot product with the sun and the star cells assume a unit
// direction. Both terms are already exposed, so no exposure is applied here.
const char* const kSkyFragment = R"(
in vec3 vDirection;
out vec4 fragColor;
uniform samplerCube uSky;  // skyBase, baked
void main() {
    vec3 d = normalize(vDirection);
    vec4 base = texture(uSky, skyTexel(d));
    fragColor = vec4(base.rgb + base.a * skyLights(d), 1.0);
}
)";

// Positions arrive in world space, so there is no model matrix. Follows a version line and
// kFogPrelude.
const char* const kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vUv;
out float vFogVisibility;
void main() {
    vFogVisibility = fogVisibility(aPosition);
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Nearly invisible pixels are discarded so that they write neither colour nor depth.
const char* const kSpriteFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
in float vFogVisibility;
out vec4 fragColor;
uniform vec3 uFogColor;
uniform int uRound;  // particles: a soft disc in the quad
void main() {
    vec4 c = vColor;
    if (uRound != 0) c.a *= smoothstep(1.0, 0.55, length(vUv * 2.0 - 1.0));
    if (c.a <= 0.004) discard;
    fragColor = vec4(mix(uFogColor, c.rgb, vFogVisibility), c.a);
}
)";

// On an 800 x 600 screen, pixel (200, 150) lands at (-0.5, 0.5); y is flipped because OpenGL's
// points up. The input z is ignored.
const char* const kScreenVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform vec2 uScreenSize;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreenSize.y * 2.0, 0.0, 1.0);
}
)";

const char* const kScreenFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

} // namespace rr::shaders
