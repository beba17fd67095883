#pragma once
// Turns a collider's geometry and its object's scale into a Bullet shape with its mass
// properties. Meshes of the engine's shapes are built once per world and shared.
#include <memory>
#include <vector>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"

namespace rr::physics {

class MeshCache {
public:
    struct Entry {
        ShapeKind kind;
        ShapeParams params;
        MeshData mesh;
        float volume = 0;  // 0 for an open mesh
        std::unique_ptr<btTriangleIndexVertexArray> arrays;
        std::unique_ptr<btBvhTriangleMeshShape> triangles;
    };
    const Entry& get(ShapeKind kind, const ShapeParams& params);

private:
    std::vector<std::unique_ptr<Entry>> entries_;
};

struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    float volume = 0;
    btVector3 unitInertia{0, 0, 0};  // inertia of 1 kg, about the shape's own axes
    bool concave = false;
};

// `allowConcave`: a static or kinematic body may keep a mesh's exact triangles; a dynamic one
// gets its convex hull.
BuiltShape buildShape(const ColliderGeometry& g, const Vec3& scale, bool allowConcave, MeshCache& cache);

} // namespace rr::physics
