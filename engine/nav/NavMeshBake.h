#pragma once
// Baking a navigation mesh: the static colliders' triangles go through Recast and come out as
// one Detour mesh tile. Private to engine/nav.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

class dtNavMesh;

namespace rr {

struct MeshData;

// The agent a mesh is baked for: the free space it needs, the ledge it may step up and the
// steepest slope it may walk.
struct NavBakeSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float agentSlope = 45.0f;  // degrees
};

// World-space triangles, each wound as Recast wants them (its normal points up for a floor).
struct NavGeometry {
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> triangles;   // three vertex indices each
    Vec3 min{0, 0, 0}, max{0, 0, 0};

    // Adds a mesh wound as the engine's shapes are (Shapes.h), placed by `toWorld`.
    void add(const MeshData& mesh, const Mat4& toWorld);
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
};

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

struct NavBakeResult {
    NavMeshPtr mesh;       // null when nothing is walkable
    int polygons = 0;
    float cellSize = 0;    // metres; larger than the agent asks for on a very large scene
    std::string failure;   // why there is no mesh, when there is none
};

NavBakeResult bakeNavMesh(const NavGeometry& geometry, const NavBakeSettings& settings);

} // namespace rr
