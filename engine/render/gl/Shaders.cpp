#include "engine/render/gl/Shaders.h"

namespace rr::shaders {

const char* const kVersion = "#version 330 core\n";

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
void main() { gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0); }
)";

const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInverseViewProjection;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform vec3 uGroundColor;
uniform vec3 uSunDirection;  // towards the sun
uniform vec3 uSunColor;
uniform float uSunSize;      // angular radius, radians
uniform float uCloudCover;   // 0 ... 1
uniform float uStarDensity;  // 0 ... 1
uniform float uExposure;
uniform float uRotation;     // radians about +Y
uniform int uCloudOctaves;   // noise layers of the clouds; fewer are cheaper

float hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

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

void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    // Sky space: the clouds and stars turn with uRotation.
    float c = cos(uRotation), s = sin(uRotation);
    vec3 d = vec3(c * dir.x - s * dir.z, dir.y, s * dir.x + c * dir.z);

    vec3 rgb = dir.y >= 0.0 ? mix(uHorizonColor, uSkyColor, pow(clamp(dir.y, 0.0, 1.0), 0.5))
                            : mix(uHorizonColor, uGroundColor, pow(clamp(-dir.y, 0.0, 1.0), 0.35));
    if (uStarDensity > 0.0 && dir.y > 0.0) {
        vec3 cell = floor(d * 160.0);
        float h = hash(cell);
        float r = length(fract(d * 160.0) - 0.5);
        if (h > 1.0 - uStarDensity * 0.03) rgb += vec3(smoothstep(0.35, 0.05, r) * smoothstep(0.0, 0.1, dir.y));
    }
    if (uSunSize > 0.0) {
        float toSun = dot(dir, uSunDirection);
        rgb += uSunColor * (smoothstep(cos(uSunSize * 1.3), cos(uSunSize), toSun) +
                            0.3 * exp((toSun - 1.0) / (uSunSize * 4.0)));
    }
    if (uCloudCover > 0.0 && uCloudOctaves > 0 && d.y > 0.0) {
        float n = fbm(d.xz / (d.y + 0.2) * 1.5);
        float cover = smoothstep(1.0 - uCloudCover, 1.2 - uCloudCover, n) * smoothstep(0.0, 0.2, d.y);
        rgb = mix(rgb, mix(vec3(0.75), vec3(1.0), n), cover * 0.85);
    }
    fragColor = vec4(rgb * uExposure, 1.0);
}
)";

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
