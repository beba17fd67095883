/*
 * Uploads shape meshes to the GPU and draws many copies of one in a single instanced call. A
 * request goes either to the entry for that very mesh, which lives as long as its source, or to a
 * coarser mesh shared by shape kind and detail, which stays until the cache is destroyed. Both are
 * filled by the same upload, so draw treats them alike.
 */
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

void attribute(GLuint index, GLint size, GLsizei stride, size_t offset, GLuint divisor) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    // A divisor of 0 advances the attribute per vertex, and 1 advances it per drawn copy.
    glVertexAttribDivisor(index, divisor);
}

GpuMesh upload(const MeshData& mesh, const Vec3& boundsMin, const Vec3& boundsMax) {
    std::vector<Vertex> vertices(mesh.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        // Missing normals point up and missing uvs are zero, so short arrays are never read past
        // their end.
        vertices[i] = {mesh.positions[i], i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 1, 0),
                       i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0)};
    }
    GpuMesh g;
    g.boundsCenter = (boundsMin + boundsMax) * 0.5f;
    // The radius reaches the vertex farthest from the box's centre. A unit cube around the origin
    // gives about 0.866, half its diagonal.
    for (const Vec3& p : mesh.positions) g.boundsRadius = std::max(g.boundsRadius, glm::length(p - g.boundsCenter));
    g.indexCount = static_cast<GLsizei>(mesh.indices.size());

    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    glGenBuffers(1, &g.copies);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // The vertex array records this binding, so draw needn't bind the indices again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    attribute(0, 3, sizeof(Vertex), offsetof(Vertex, position), 0);
    attribute(1, 3, sizeof(Vertex), offsetof(Vertex, normal), 0);
    attribute(2, 2, sizeof(Vertex), offsetof(Vertex, uv), 0);
    // Each attribute pointer captures the array buffer bound at that moment, so the per-copy ones
    // must follow this bind.
    glBindBuffer(GL_ARRAY_BUFFER, g.copies);
    constexpr auto stride = static_cast<GLsizei>(sizeof(MeshCopy));
    // A matrix attribute takes one location per column: column 2 goes to location 6, 32 bytes into
    // the model matrix.
    for (GLuint column = 0; column < 4; ++column)
        attribute(4 + column, 4, stride, offsetof(MeshCopy, model) + column * sizeof(Vec4), 1);
    attribute(8, 4, stride, offsetof(MeshCopy, color), 1);
    attribute(9, 4, stride, offsetof(MeshCopy, textureTransform), 1);
    for (GLuint column = 0; column < 3; ++column)
        attribute(10 + column, 3, stride, offsetof(MeshCopy, normalMatrix) + column * sizeof(Vec3), 1);
    glBindVertexArray(0);
    return g;
}

void freeBuffers(GpuMesh& g) {
    glDeleteVertexArrays(1, &g.vao);
    const GLuint buffers[] = {g.vbo, g.ebo, g.copies};
    glDeleteBuffers(3, buffers);
}

} // namespace

void GpuMesh::draw(const std::vector<MeshCopy>& list) const {
    if (list.empty()) return;
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, copies);
    // Replaces the buffer's whole contents on each draw. The attribute pointers name the buffer,
    // so they survive its change of size.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(MeshCopy)), list.data(), GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(list.size()));
}

MeshCache::~MeshCache() {
    for (auto& [key, e] : meshes_) freeBuffers(e.gpu);
    for (auto& [key, g] : coarse_) freeBuffers(g);
}

const GpuMesh& MeshCache::get(const ShapeMeshHandle& mesh, int facets) {
    if (isRoundShape(mesh->kind) && facets < kRoundFacets) return coarse(*mesh, facets);
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end() && !it->second.source.expired()) return it->second.gpu;
    // Must run before the insertion below: an expired entry at this same address still owns GL
    // buffers, which a new upload would overwrite without freeing.
    releaseExpired();
    Entry& e = meshes_[mesh.get()];
    e.source = mesh;
    e.gpu = upload(mesh->data, mesh->boundsMin, mesh->boundsMax);
    return e.gpu;
}

const GpuMesh& MeshCache::plane(const ShapeMeshHandle& mesh, int cells) {
    // Zero or negative cell counts become 1, so they share the one-cell plane.
    if (mesh->kind == ShapeKind::Plane && cells < kPlaneCells) return coarse(*mesh, std::max(cells, 1));
    return get(mesh);
}

const GpuMesh& MeshCache::coarse(const ShapeMesh& shape, int detail) {
    auto it = coarse_.find({shape.kind, detail});
    if (it == coarse_.end()) {
        const MeshData data =
            shape.kind == ShapeKind::Plane ? buildPlaneWithCells(detail) : buildShapeWithFacets(shape.kind, detail);
        // Takes the full shape's bounds for the sphere's centre, but its radius comes from the
        // coarse vertices.
        it = coarse_.emplace(std::pair{shape.kind, detail}, upload(data, shape.boundsMin, shape.boundsMax)).first;
    }
    return it->second;
}

void MeshCache::releaseExpired() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (!it->second.source.expired()) {
            ++it;
            continue;
        }
        freeBuffers(it->second.gpu);
        // erase returns the next entry, so the loop steps on only when it keeps one.
        it = meshes_.erase(it);
    }
}

} // namespace rr
