/*
 * Keeps one model on the GPU: its vertices interleaved in one buffer, its indices in another, and
 * a third buffer of copies that each draw refills. The vertex array ties them together, so drawing
 * means binding it, uploading the copies and issuing one instanced call. pick fills a separate
 * index buffer, which drawPicked swaps in for its call and then swaps out again, so that draw
 * still finds the whole mesh.
 */
#include "engine/render/gl/ModelBuffers.h"

#include <cstddef>

namespace rr {

namespace {

struct ModelVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    Vec4 color;
};

void attribute(GLuint index, GLint size, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
}

} // namespace

// The mesh's normals, uvs and colors must be at least as long as its positions, as one index reads
// all four.
GpuModel::GpuModel(const ModelMesh& mesh) {
    mesh.bounds(boundsCenter_, boundsRadius_);
    std::vector<ModelVertex> vertices(mesh.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = {mesh.positions[i], mesh.normals[i], mesh.uvs[i], mesh.colors[i]};
    indexCount_ = static_cast<GLsizei>(mesh.indices.size());

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glGenBuffers(1, &copies_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ModelVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(ModelVertex));
    attribute(0, 3, stride, offsetof(ModelVertex, position));
    attribute(1, 3, stride, offsetof(ModelVertex, normal));
    attribute(2, 2, stride, offsetof(ModelVertex, uv));
    attribute(3, 4, stride, offsetof(ModelVertex, color));
    // An attribute remembers the buffer bound to GL_ARRAY_BUFFER when it is set, so this binding
    // points the ones below at the copies. The matrix takes four attributes, one per column;
    // divisor 1 moves on once per copy, not per vertex.
    glBindBuffer(GL_ARRAY_BUFFER, copies_);
    constexpr auto copyStride = static_cast<GLsizei>(sizeof(ModelInstance));
    for (GLuint column = 0; column < 4; ++column) {
        attribute(4 + column, 4, copyStride, offsetof(ModelInstance, model) + column * sizeof(Vec4));
        glVertexAttribDivisor(4 + column, 1);
    }
    attribute(8, 4, copyStride, offsetof(ModelInstance, tint));
    glVertexAttribDivisor(8, 1);
    glBindVertexArray(0);
}

GpuModel::~GpuModel() {
    glDeleteVertexArrays(1, &vao_);
    // picked_ stays 0 until the first pick; glDeleteBuffers skips zeros.
    GLuint buffers[] = {vertices_, indices_, copies_, picked_};
    glDeleteBuffers(4, buffers);
}

void GpuModel::upload(const ModelInstance* copies, size_t count) {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, copies_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(ModelInstance)), copies, GL_STREAM_DRAW);
}

void GpuModel::draw(const std::vector<ModelInstance>& copies) {
    if (copies.empty()) return;
    upload(copies.data(), copies.size());
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(copies.size()));
}

void GpuModel::pick(const std::vector<uint32_t>& indices) {
    if (picked_ == 0) glGenBuffers(1, &picked_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, picked_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_DYNAMIC_DRAW);
    // The vertex array records its element buffer, so the whole mesh's indices must go back for
    // draw.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
}

// Needs an earlier pick. `first` counts indices, not bytes: 300 starts 1200 bytes into the buffer.
void GpuModel::drawPicked(const ModelInstance& copy, size_t first, size_t count) {
    if (count == 0) return;
    upload(&copy, 1);
    // The element buffer is the vertex array's: lend it the picked one for this call.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, picked_);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(first * sizeof(uint32_t)), 1);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
}

} // namespace rr
