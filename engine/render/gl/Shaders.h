#pragma once
// GLSL 3.30 sources of the renderer's programs. Positions, normals and light directions are
// in engine space; only the view-projection matrices (see GlSpace.h) lead into OpenGL's.

namespace rr::shaders {

// The version line every program built from several sources opens with; preprocessor
// definitions of a variant follow it.
extern const char* const kVersion;

// fogVisibility(worldPos) for the vertex programs that fog, with the mode 0 off, 1 linear,
// 2 exponential, 3 exponential squared and uFogParams = (start, end, density). The mode is
// FOG_MODE when defined (a variant fixed at compile time), else the uniform uFogMode. The fog
// is worked out per vertex (a software rasteriser pays for every pixel's work); those
// programs' fragment stages mix in uFogColor by vFogVisibility.
extern const char* const kFogPrelude;

// The surface programs (SurfaceProgram), compiled with LIT, SHADOWED, TEXTURED and FOG_MODE
// defined (0 or 1; the fog mode). kSurfaceVertexShading, after kFogPrelude, declares their
// varyings and shadeVertex(world, normal, tint): normal, shadow-map place, fog and position.
extern const char* const kSurfaceVertexShading;
// Shapes, instanced (MeshCopy): lit or unlit, procedural texture, shadow map, fog.
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
// Instanced models (terrain, scenery) with uColor and uTextureTransform, drawn with the
// surface fragment program.
extern const char* const kModelVertex;
// Depth only, into the shadow map: shapes and models alike, whose model matrix is the
// attributes 4 ... 7 of each copy.
extern const char* const kModelShadowVertex;
extern const char* const kShadowFragment;
// The procedural sky (SkyPass.h). Its gradient and clouds turn with the sky and change only
// with its material, so they are baked into a cube map in sky space: kSkyVertex over a face,
// with kSkyPrelude, kSkyBase and kSkyBakeFragment writing all six faces at once. Each frame
// kSkyVertex draws a full-screen triangle at the far plane, after the opaque meshes so that
// only the pixels they leave are shaded, with kSkyPrelude, (kSkyStars,) kSkyLights and
// kSkyFragment: one lookup of the cube, then the sun, whose place does not turn with the sky,
// and the stars, too fine to bake, worked out per pixel.
extern const char* const kSkyVertex;
extern const char* const kSkyPrelude;
extern const char* const kSkyBase;
extern const char* const kSkyStars;
extern const char* const kSkyLights;
extern const char* const kSkyBakeFragment;
extern const char* const kSkyFragment;
// Coloured triangles: particles (round, soft-edged), lines and text, with fog.
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
// Coloured triangles in screen pixels, origin top left.
extern const char* const kScreenVertex;
extern const char* const kScreenFragment;

} // namespace rr::shaders
