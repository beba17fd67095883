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

GpuMesh upload(const ShapeMesh& shape) {
    const MeshData& mesh = shape.data;
    std::vector<Vertex> vertices(mesh.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        vertices[i] = {mesh.positions[i], i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 1, 0),
                       i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0)};
    }
    GpuMesh g;
    g.boundsCenter = (shape.boundsMin + shape.boundsMax) * 0.5f;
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

void freeBuffers(GpuMesh& g) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ebo);
}

} // namespace

MeshCache::~MeshCache() {
    for (auto& [key, e] : meshes_) freeBuffers(e.gpu);
}

const GpuMesh& MeshCache::get(const ShapeMeshHandle& mesh) {
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end() && !it->second.source.expired()) return it->second.gpu;
    releaseExpired();
    Entry& e = meshes_[mesh.get()];
    e.source = mesh;
    e.gpu = upload(*mesh);
    return e.gpu;
}

void MeshCache::releaseExpired() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (!it->second.source.expired()) {
            ++it;
            continue;
        }
        freeBuffers(it->second.gpu);
        it = meshes_.erase(it);
    }
}

} // namespace rr
