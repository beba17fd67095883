#pragma once
// The order in which a camera draws, kept apart from OpenGL so that it can be checked.
#include <vector>

#include "engine/core/Math.h"

namespace rr {

class MeshRenderer;

// One camera's passes, in the order drawn. Opaque surfaces come first, nearest first, so
// that the depth test spares every pixel hidden behind them; the terrain follows, as most of
// it lies behind the course, and the scenery standing on it after; the sky then fills only
// what is left; blended surfaces last. The terrain comes before the scenery because it costs
// the most to fill: flushed early, it is filled while the rest is issued (flushesAfter).
enum class CameraPass { OpaqueMeshes, Scenery, Terrain, Sky, TransparentMeshes, Sprites };
inline constexpr CameraPass kCameraPasses[] = {CameraPass::OpaqueMeshes, CameraPass::Terrain,
                                               CameraPass::Scenery,      CameraPass::Sky,
                                               CameraPass::TransparentMeshes, CameraPass::Sprites};

// The passes after which what is drawn so far goes to the driver at once (glFlush). A software
// renderer (Mesa's llvmpipe) runs vertices and bins triangles on the calling thread and fills
// pixels on its own threads only from a flush on, so a flush lets those threads fill the
// finished passes while the next ones are issued. Only the terrain flushes: by then the
// meshes that cost the most to issue and the terrain that costs the most to fill are done,
// and the fill threads stay busy with them while the rest is issued. Each flush costs a
// meeting of all the fill threads, which on a loaded machine comes late: a flush after every
// pass made frames slower there.
constexpr bool flushesAfter(CameraPass pass) { return pass == CameraPass::Terrain; }

// Splits `meshes` by their materials: opaque ones nearest to `eye` first, transparent ones
// farthest first (each blends over what lies behind it). Distances are to the objects'
// positions; equal distances keep the given order.
void orderMeshes(const std::vector<MeshRenderer*>& meshes, const Vec3& eye, std::vector<MeshRenderer*>& opaque,
                 std::vector<MeshRenderer*>& transparent);

} // namespace rr
