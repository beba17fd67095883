#pragma once
// The primitive shapes both the renderer and the colliders are built from, so what a player
// sees is exactly what the bike hits.
//
// Sizes before the object's scale (engine axes: left-handed, +Y up, +Z forward, +X right):
//   cube        1 x 1 x 1, centred on the origin.
//   sphere      diameter 1, centred.
//   cylinder    height 2 along Y (y = -1 ... 1), diameter 1, centred.
//   capsule     height 2 along Y including the caps, diameter 1, centred.
//   plane       10 x 10 on XZ at y = 0, facing +Y (one-sided, 10 x 10 cells).
//   wedge       fills the unit cube's box: a 1 x 1 footprint (x, z in -0.5 ... 0.5) with its
//               bottom at y = -0.5, a slope rising along +Z from y = -0.5 at z = -0.5 to
//               y = +0.5 at z = +0.5, and a vertical back face at z = +0.5.
//   curvedRamp  a quarter-pipe-like slab: the driving surface is an arc of `radius` metres
//               and `angle` degrees, `width` wide (x = -width/2 ... width/2), starting flat at
//               the origin heading +Z and curving up about the line (x, y, z) = (x, radius, 0).
//               The slab is `thickness` thick behind the driving surface (below it at the
//               start), with `segments` facets along the arc.
//   loop        the same slab bent into a full vertical circle (`angle` is not used): entry at
//               the origin heading +Z, driving surface on the inside, exit again at z = 0
//               heading +Z but shifted by `lateralOffset` along X, so the bike that leaves the
//               loop does not meet its own entry.
//
// Winding: seen from outside (from where the normal points, in the engine's left-handed
// view) every triangle's corners run counter-clockwise. Numerically that means the outward
// normal is normalize(cross(c - a, b - a)) for corners a, b, c. Mirroring Z into a
// right-handed space keeps the picture and makes these OpenGL's default front faces.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace rr {

enum class ShapeKind { Cube, Sphere, Cylinder, Capsule, Plane, Wedge, CurvedRamp, Loop };

// Only the curved ramp and the loop use these.
struct ShapeParams {
    float radius = 5;
    float angle = 90;  // degrees of arc (curved ramp only)
    float width = 4;
    float thickness = 0.3f;
    int segments = 24;  // facets along the arc
    float lateralOffset = 0;  // loop only
    bool operator==(const ShapeParams&) const = default;
};

// Indexed triangles; positions, normals and uvs run in parallel.
struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices;
};

// Builds a shape. Out-of-range arc parameters are clamped to the nearest buildable value:
// radius and width at least 0.1, thickness at least 0.01, angle 1 ... 360, and enough
// segments that none spans more than 90 degrees.
MeshData buildShape(ShapeKind kind, const ShapeParams& params = {});

// Facets around the sphere, the cylinder and the capsule that buildShape makes (the sphere
// has half as many latitude rings, each capsule cap a quarter).
inline constexpr int kRoundFacets = 32;
bool isRoundShape(ShapeKind kind);
// A round shape with `facets` facets around instead, rounded up to a multiple of 4 within
// 4 ... kRoundFacets: the same size, winding and uv layout with fewer triangles, for drawing
// a copy that is small on screen. Any other kind as buildShape makes it.
MeshData buildShapeWithFacets(ShapeKind kind, int facets, const ShapeParams& params = {});
// The cells along each side of the plane that buildShape makes (10 m by 10 m before scale).
inline constexpr int kPlaneCells = 10;
// The plane with `cells` cells along each side instead, clamped to 1 ... kPlaneCells: the same
// square, winding and uv layout with fewer triangles.
MeshData buildPlaneWithCells(int cells);

// The names scene files use: "cube", "sphere", "cylinder", "capsule", "plane", "wedge",
// "curvedRamp", "loop". An unknown name gives no value.
std::optional<ShapeKind> shapeKindFromName(std::string_view name);
const char* shapeKindName(ShapeKind kind);

// Every kind, in declaration order.
inline constexpr ShapeKind kAllShapeKinds[] = {ShapeKind::Cube,  ShapeKind::Sphere,     ShapeKind::Cylinder,
                                               ShapeKind::Capsule, ShapeKind::Plane,    ShapeKind::Wedge,
                                               ShapeKind::CurvedRamp, ShapeKind::Loop};

} // namespace rr
