#include "engine/render/gl/MeshCache.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace rr {

namespace {

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

GpuMesh upload(const MeshData& mesh) {
    std::vector<Vertex> vertices(mesh.positions.size());
    Vec3 lo(0), hi(0);
    for (size_t i = 0; i < vertices.size(); ++i) {
        vertices[i] = {mesh.positions[i], i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 1, 0),
                       i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0)};
        lo = i == 0 ? mesh.positions[i] : glm::min(lo, mesh.positions[i]);
        hi = i == 0 ? mesh.positions[i] : glm::max(hi, mesh.positions[i]);
    }
    GpuMesh g;
    g.boundsCenter = (lo + hi) * 0.5f;
    for (const Vec3& p : mesh.positions) g.boundsRadius = std::max(g.boundsRadius, glm::length(p - g.boundsCenter));
    g.indexCount = static_cast<GLsizei>(mesh.indices.size());

    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glBindVertexArray(0);
    return g;
}

} // namespace

MeshCache::~MeshCache() {
    for (auto& [key, g] : meshes_) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ebo);
    }
}

const GpuMesh& MeshCache::get(ShapeKind kind, const ShapeParams& params) {
    const bool arc = kind == ShapeKind::CurvedRamp || kind == ShapeKind::Loop;
    const ShapeParams p = arc ? params : ShapeParams{};
    const Key key{static_cast<int>(kind), p.radius, p.angle, p.width, p.thickness, p.segments, p.lateralOffset};
    auto it = meshes_.find(key);
    if (it == meshes_.end()) it = meshes_.emplace(key, upload(buildShape(kind, p))).first;
    return it->second;
}

} // namespace rr
