/*
 * Shares built meshes through a table of weak pointers keyed by kind and parameter bits. A request
 * is first reduced to the parameters its kind uses, then either joins a live mesh or builds one
 * with its bounds and volume. The last handle's deleter removes the entry.
 */
#include "engine/shapes/ShapeMeshCache.h"

#include <cstring>

#include "engine/core/World.h"

namespace rr {

namespace {

uint32_t bitsOf(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// Enclosed volume from the winding of Shapes.h; an open or inside-out mesh gives 0.
float closedVolume(const MeshData& m) {
    double v = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vec3& a = m.positions[m.indices[t]];
        const Vec3& b = m.positions[m.indices[t + 1]];
        const Vec3& c = m.positions[m.indices[t + 2]];
        // Signed tetrahedra from the origin; swapping c and b matches the outward normal. Each
        // face of the unit cube adds 1/6, making 1 in all.
        v += glm::dot(a, glm::cross(c, b)) / 6.0;
    }
    return v > 1e-9 ? static_cast<float>(v) : 0.0f;
}

std::unique_ptr<ShapeMesh> build(ShapeKind kind, const ShapeParams& params) {
    auto m = std::make_unique<ShapeMesh>();
    m->kind = kind;
    m->params = params;
    m->data = buildShape(kind, params);
    for (size_t i = 0; i < m->data.positions.size(); ++i) {
        const Vec3& p = m->data.positions[i];
        // Seeded from the first vertex, otherwise the origin would always be counted in. An empty
        // mesh keeps zero bounds.
        m->boundsMin = i == 0 ? p : glm::min(m->boundsMin, p);
        m->boundsMax = i == 0 ? p : glm::max(m->boundsMax, p);
    }
    m->volume = kind == ShapeKind::Plane ? 0 : closedVolume(m->data);
    return m;
}

} // namespace

ShapeParams meshParamsOf(ShapeKind kind, const ShapeParams& params) {
    ShapeParams p;
    if (kind == ShapeKind::CurvedRamp || kind == ShapeKind::Loop) {
        p.radius = params.radius;
        p.width = params.width;
        p.thickness = params.thickness;
        p.segments = params.segments;
        if (kind == ShapeKind::CurvedRamp) p.angle = params.angle;
        else p.lateralOffset = params.lateralOffset;
    }
    return p;
}

// Compares floats by value, unlike the cache's key: a NaN parameter never matches, and -0 equals
// 0.
bool ShapeMesh::isMeshOf(ShapeKind k, const ShapeParams& p) const {
    return k == kind && meshParamsOf(k, p) == params;
}

ShapeMeshCache::ShapeMeshCache() : table_(std::make_shared<Table>()) {}

ShapeMeshCache& ShapeMeshCache::of(World& world) { return world.classWide<ShapeMeshCache>(); }

ShapeMeshHandle ShapeMeshCache::get(ShapeKind kind, const ShapeParams& params) {
    const ShapeParams p = meshParamsOf(kind, params);
    // Bit patterns order every value, NaN included, and tell apart exactly what builds apart.
    const Key key{static_cast<uint32_t>(kind), bitsOf(p.radius),    bitsOf(p.angle),
                  bitsOf(p.width),             bitsOf(p.thickness), static_cast<uint32_t>(p.segments),
                  bitsOf(p.lateralOffset)};
    auto [it, added] = table_->meshes.try_emplace(key);
    // An entry left without a live mesh falls through and is filled again below.
    if (!added)
        if (ShapeMeshHandle held = it->second.lock()) return held;
    std::weak_ptr<Table> table = table_;
    // The table is held weakly, so a mesh that outlives the cache is still freed and merely skips
    // the erase.
    ShapeMeshHandle mesh(build(kind, p).release(), [table, key](const ShapeMesh* m) {
        delete m;
        if (auto t = table.lock()) t->meshes.erase(key);
    });
    it->second = mesh;
    return mesh;
}

size_t ShapeMeshCache::size() const { return table_->meshes.size(); }

} // namespace rr
