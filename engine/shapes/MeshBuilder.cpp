/*
 * Appends vertices and triangles to one mesh, turning each triangle to face the way its vertex
 * normals point.
 */
#include "engine/shapes/MeshBuilder.h"

namespace rr::shapes {

uint32_t MeshBuilder::vertex(const Vec3& position, const Vec3& normal, const Vec2& uv) {
    mesh_.positions.push_back(position);
    mesh_.normals.push_back(glm::normalize(normal));
    mesh_.uvs.push_back(uv);
    return static_cast<uint32_t>(mesh_.positions.size() - 1);
}

void MeshBuilder::triangle(uint32_t a, uint32_t b, uint32_t c) {
    const auto& p = mesh_.positions;
    const auto& n = mesh_.normals;
    Vec3 outward = n[a] + n[b] + n[c];
    // Counter-clockwise seen from outside in a left-handed view: cross(c - a, b - a) points out.
    bool keep = glm::dot(glm::cross(p[c] - p[a], p[b] - p[a]), outward) >= 0;
    // With a (0,0,0), b (1,0,0) and c (0,1,0) the cross product is (0,0,-1): normals along -Z keep
    // the order, normals along +Z swap b and c.
    mesh_.indices.insert(mesh_.indices.end(), {a, keep ? b : c, keep ? c : b});
}

void MeshBuilder::quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
}

void MeshBuilder::flatQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& normal) {
    // C++ leaves argument order open, so storage order may vary; the indices still match the
    // corners.
    quad(vertex(a, normal, {0, 0}), vertex(b, normal, {1, 0}), vertex(c, normal, {1, 1}), vertex(d, normal, {0, 1}));
}

} // namespace rr::shapes
