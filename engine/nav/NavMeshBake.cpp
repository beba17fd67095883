/*
 * Turns a soup of world-space triangles into a single-tile Detour mesh. NavGeometry::add() gathers
 * the meshes and their bounding box; bakeNavMesh() then voxelises them with Recast, filters and
 * shrinks the walkable cells, traces regions into polygons and packs these for Detour. Each stage
 * reads the one before it, so the order is fixed. A stage that fails returns at once with a reason
 * in `failure` and a null mesh.
 */
#include "engine/nav/NavMeshBake.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

#include "engine/shapes/Shapes.h"

namespace rr {

namespace {

// The largest grid side in cells: a huge scene is baked coarser rather than for minutes.
constexpr float kMaxGridCells = 2048;
// Detour's default query filter passes over polygons without any flag, so a walkable polygon needs
// at least one bit set.
constexpr unsigned short kWalkableFlag = 1;

// Owns one Recast object, so that the early returns of the bake free whatever was built so far.
// The pointer may be null after a failed allocation: test it before using * or ->.
template <class T, void (*Free)(T*)>
struct RecastPtr {
    T* p;
    explicit RecastPtr(T* ptr) : p(ptr) {}
    ~RecastPtr() { Free(p); }
    RecastPtr(const RecastPtr&) = delete;
    RecastPtr& operator=(const RecastPtr&) = delete;
    T& operator*() const { return *p; }
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

} // namespace

// Defined here because the header only declares dtNavMesh, without its definition.
void NavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

void NavGeometry::add(const MeshData& mesh, const Mat4& toWorld) {
    // Indices in a mesh count from its own first vertex, so they are shifted by the vertices
    // already stored: after a mesh of 8 vertices, corner 2 of the next one becomes 10.
    const int base = static_cast<int>(vertices.size() / 3);
    for (const Vec3& p : mesh.positions) {
        const Vec3 w(toWorld * Vec4(p, 1));
        // The first vertex starts the box; growing it from the zero defaults would pull the world
        // origin into the bounds of a scene that lies far away.
        if (vertices.empty()) min = max = w;
        min = glm::min(min, w);
        max = glm::max(max, w);
        vertices.insert(vertices.end(), {w.x, w.y, w.z});
    }
    // The engine's outward normal is cross(c - a, b - a); Recast takes cross(b - a, c - a), so
    // each triangle goes in with two corners swapped.
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        // With base 8 the corners 0, 1, 2 are stored as 8, 10, 9. The loop condition leaves out an
        // incomplete triangle at the end of the index list.
        triangles.push_back(base + static_cast<int>(mesh.indices[t]));
        triangles.push_back(base + static_cast<int>(mesh.indices[t + 2]));
        triangles.push_back(base + static_cast<int>(mesh.indices[t + 1]));
    }
}

// The settings are clamped first, so zero or negative values still give a usable grid. On success
// the result holds the mesh, its polygon count and the cell size used.
NavBakeResult bakeNavMesh(const NavGeometry& geometry, const NavBakeSettings& settings) {
    NavBakeResult out;
    if (geometry.triangles.empty()) {
        out.failure = "no static colliders";
        return out;
    }
    const float radius = std::max(settings.agentRadius, 0.05f);
    const float height = std::max(settings.agentHeight, 0.1f);
    const float climb = std::max(settings.agentClimb, 0.0f);
    const float slope = std::clamp(settings.agentSlope, 0.0f, 89.0f);

    rcConfig cfg{};
    const Vec3 extent = geometry.max - geometry.min;
    // A third of the radius, kept within 0.1 to 0.5 m, unless the scene is too wide for that:
    // radius 0.5 gives cells of 0.167 m, but a scene 1000 m wide needs 1000 / 2048 = 0.488 m and
    // gets that.
    cfg.cs = std::max(std::clamp(radius / 3, 0.1f, 0.5f), std::max(extent.x, extent.z) / kMaxGridCells);
    cfg.ch = std::max(cfg.cs / 2, 0.05f);
    cfg.walkableSlopeAngle = slope;
    // Recast wants these in cells. Height and radius round up and climb rounds down, so rounding
    // never lets the agent through or up more than was asked: a climb of 0.4 m with cells 0.083 m
    // high is 4.8, which becomes 4.
    cfg.walkableHeight = static_cast<int>(std::ceil(height / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(climb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(radius / cfg.cs));
    // A length of 12 metres, given in cells.
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    rcVcopy(cfg.bmin, &geometry.min.x);
    rcVcopy(cfg.bmax, &geometry.max.x);
    cfg.bmax[1] += height;  // room above the highest floor
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    out.cellSize = cfg.cs;

    // False turns off Recast's own log and timers; the failure texts below are what the caller
    // gets to see.
    rcContext ctx(false);
    const float* verts = geometry.vertices.data();
    const int nverts = static_cast<int>(geometry.vertices.size() / 3);
    const int* tris = geometry.triangles.data();
    const int ntris = geometry.triangleCount();

    RecastPtr<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        out.failure = "out of memory for the height field";
        return out;
    }
    // Zero is Recast's unwalkable area. The next call marks just the triangles below the slope
    // limit; the steep ones stay zero but are still rasterised, as obstacles.
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris, ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nverts, tris, areas.data(), ntris, *solid, cfg.walkableClimb)) {
        out.failure = "the triangles could not be rasterised";
        return out;
    }
    // This filter makes low obstacles walkable again where they can be stepped on, so it has to
    // run before the ledge filter, whose verdicts it would otherwise undo.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    // The erosion takes the agent's radius off the edges of the walkable area, so that its centre
    // may go right up to the border of the mesh. It comes before the distance field, which the
    // regions are grown from.
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        out.failure = "the walkable regions could not be built";
        return out;
    }
    RecastPtr<rcContourSet, rcFreeContourSet> cset(rcAllocContourSet());
    RecastPtr<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
    RecastPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!cset || !pmesh || !dmesh ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset) ||
        !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh) ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        out.failure = "the polygons could not be built";
        return out;
    }
    // Not an error of Recast's: every build step can succeed and still leave no polygon, for
    // instance when all surfaces are too steep.
    if (pmesh->npolys == 0) {
        out.failure = "no surface is walkable";
        return out;
    }
    // Detour stores vertex indices in 16 bits and refuses this many; testing here gives a clearer
    // reason than the general failure below.
    if (pmesh->nverts >= 0xffff) {
        out.failure = "the mesh has too many vertices";
        return out;
    }
    // Recast leaves the flags for the caller to fill in.
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // In metres, unlike the cell counts of the same names in cfg.
    params.walkableHeight = height;
    params.walkableRadius = radius;
    params.walkableClimb = climb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        out.failure = "the Detour mesh data could not be made";
        return out;
    }
    NavMeshPtr mesh(dtAllocNavMesh());
    // The flag hands `data` to the mesh, which frees it together with the tile.
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);  // a mesh takes its data only once the tile is in
        out.failure = "the Detour mesh could not be made";
        return out;
    }
    out.mesh = std::move(mesh);
    out.polygons = pmesh->npolys;
    return out;
}

} // namespace rr
