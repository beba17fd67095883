#pragma once
// The order in which a camera draws, kept apart from OpenGL so that it can be checked.
#include <vector>

#include "engine/core/Math.h"

namespace rr {

class MeshRenderer;

// One camera's passes, in the order drawn. Opaque surfaces come first, nearest first, so
// that the depth test spares every pixel hidden behind them; the terrain follows, as most of
// it lies behind the course; the sky then fills only what is left; blended surfaces last.
enum class CameraPass { OpaqueMeshes, Scenery, Terrain, Sky, TransparentMeshes, Sprites };
inline constexpr CameraPass kCameraPasses[] = {CameraPass::OpaqueMeshes, CameraPass::Scenery,
                                               CameraPass::Terrain,      CameraPass::Sky,
                                               CameraPass::TransparentMeshes, CameraPass::Sprites};

// Splits `meshes` by their materials: opaque ones nearest to `eye` first, transparent ones
// farthest first (each blends over what lies behind it). Distances are to the objects'
// positions; equal distances keep the given order.
void orderMeshes(const std::vector<MeshRenderer*>& meshes, const Vec3& eye, std::vector<MeshRenderer*>& opaque,
                 std::vector<MeshRenderer*>& transparent);

} // namespace rr
