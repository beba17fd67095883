#pragma once
// Accumulates vertices and triangles for the shape builders. Triangles are wound from their
// vertex normals, so a builder only says which corners belong together and the winding rule
// of Shapes.h holds everywhere by construction.
#include <cstdint>

#include "engine/shapes/Shapes.h"

namespace rr::shapes {

class MeshBuilder {
public:
    uint32_t vertex(const Vec3& position, const Vec3& normal, const Vec2& uv);
    void triangle(uint32_t a, uint32_t b, uint32_t c);
    // A quad given by its corners in order around its edge, either direction.
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    // A flat quad with one normal; uvs run 0 ... 1 from a to c.
    void flatQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& normal);
    MeshData take() { return std::move(mesh_); }

private:
    MeshData mesh_;
};

} // namespace rr::shapes
