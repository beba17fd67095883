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

// The passes after which what is drawn so far goes to the driver at once (glFlush). A software
// renderer (Mesa's llvmpipe) runs vertices and bins triangles on the calling thread and fills
// pixels on its own threads only from a flush on, so each flush lets those threads fill the
// finished passes while the next ones are issued. The opaque passes cost the most to issue and
// are flushed; the sky and what follows are cheap to issue and go with the frame's end. Each
// flush costs a meeting of the fill threads, so tiny passes are not flushed on their own.
constexpr bool flushesAfter(CameraPass pass) {
    return pass == CameraPass::OpaqueMeshes || pass == CameraPass::Scenery || pass == CameraPass::Terrain;
}

// Splits `meshes` by their materials: opaque ones nearest to `eye` first, transparent ones
// farthest first (each blends over what lies behind it). Distances are to the objects'
// positions; equal distances keep the given order.
void orderMeshes(const std::vector<MeshRenderer*>& meshes, const Vec3& eye, std::vector<MeshRenderer*>& opaque,
                 std::vector<MeshRenderer*>& transparent);

} // namespace rr
