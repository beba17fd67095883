#pragma once
// Turns a collider's geometry and its object's scale into a Bullet shape with its mass
// properties. Meshes come from the world's shared shape cache (engine/shapes); their Bullet
// triangle trees are built once and shared by every collider of that shape.
#include <map>
#include <memory>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/shapes/ShapeMeshCache.h"

namespace rr::physics {

// A shape's triangles as Bullet reads them, straight from the shared mesh.
struct TriangleMesh {
    ShapeMeshHandle source;
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
    std::unique_ptr<btBvhTriangleMeshShape> tree;
};

// The triangle trees the colliders of one world hold. A tree lives while a collider's shape
// refers to it; a tree built later drops the entries of those that went.
class TriangleMeshes {
public:
    explicit TriangleMeshes(ShapeMeshCache& shapes) : shapes_(shapes) {}
    ShapeMeshCache& shapes() const { return shapes_; }
    std::shared_ptr<TriangleMesh> get(const ShapeMeshHandle& mesh);

private:
    ShapeMeshCache& shapes_;
    // By the source mesh's address, which no other mesh can take while the tree holds it; an
    // entry whose tree has gone is dropped at the next build.
    std::map<const ShapeMesh*, std::weak_ptr<TriangleMesh>> trees_;
};

struct BuiltShape {
    // Declared before the shape, so that the shape that refers to it goes first.
    std::shared_ptr<TriangleMesh> triangles;
    std::unique_ptr<btCollisionShape> shape;
    float volume = 0;
    btVector3 unitInertia{0, 0, 0};  // inertia of 1 kg, about the shape's own axes
    bool concave = false;
};

// `allowConcave`: a static or kinematic body may keep a mesh's exact triangles; a dynamic one
// gets its convex hull.
BuiltShape buildShape(const ColliderGeometry& g, const Vec3& scale, bool allowConcave, TriangleMeshes& meshes);

} // namespace rr::physics
