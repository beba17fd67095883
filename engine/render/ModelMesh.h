#pragma once
// Indexed triangles with a colour per vertex, for the meshes the renderer makes itself
// (scenery models, and the terrain's vertices, whose triangles TerrainLod holds) rather than
// the engine's shapes.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace rr {

struct ModelMesh {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Vec4> colors;
    std::vector<uint32_t> indices;

    uint32_t vertexCount() const { return static_cast<uint32_t>(positions.size()); }
    void addVertex(const Vec3& p, const Vec3& n, const Vec2& uv, const Vec4& color) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        colors.push_back(color);
    }
    // The centre and radius of a sphere around every vertex.
    void bounds(Vec3& center, float& radius) const;
};

} // namespace rr
