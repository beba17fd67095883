/*
 * Builds Bullet shapes with the volume and the inertia of 1 kg that go with them. buildShape takes
 * the magnitude of the scale and picks a builder by geometry type; mesh geometry goes through
 * meshShape, which uses an exact primitive where the scale allows it, the real triangles where
 * concave shapes are allowed, and a convex hull otherwise. Triangle trees are unscaled and shared
 * through TriangleMeshes, and each BuiltShape that uses one holds a reference to it.
 */
#include "engine/physics/ShapeFactory.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>

namespace rr::physics {
namespace {

constexpr float kPi = 3.14159265358979f;
// Keeps flat or zero sizes from giving zero volume: a box of (2, 0, 3) becomes 0.001 thick with a
// volume of 0.006.
constexpr float kMinSize = 1e-3f;
constexpr float kHullMargin = 0.005f;

// A solid box about its centre: each axis takes the squares of the other two sides, so (1, 2, 3)
// gives (13, 10, 5) / 12.
btVector3 boxInertia(const Vec3& full) {
    float x2 = full.x * full.x, y2 = full.y * full.y, z2 = full.z * full.z;
    return btVector3(y2 + z2, x2 + z2, x2 + y2) / 12.0f;
}

BuiltShape box(const Vec3& full) {
    Vec3 d = glm::max(full, Vec3(kMinSize));
    return {nullptr, std::make_unique<btBoxShape>(bullet::toBt(d * 0.5f)), d.x * d.y * d.z, boxInertia(d), false};
}

BuiltShape sphere(float radius) {
    float r = std::max(radius, kMinSize);
    float i = 0.4f * r * r;
    return {nullptr, std::make_unique<btSphereShape>(r), 4.0f / 3.0f * kPi * r * r * r, btVector3(i, i, i), false};
}

// `height` includes both caps.
BuiltShape capsule(float radius, float height, int axis) {
    float r = std::max(radius, kMinSize);
    // Bullet's capsule height leaves out the caps: radius 0.5 and height 2 leave 1. A height of at
    // most 2r leaves 0, which is a sphere.
    float a = std::max(height - 2 * r, 0.0f);  // length of the straight part
    std::unique_ptr<btCollisionShape> shape;
    if (axis == 0) shape = std::make_unique<btCapsuleShapeX>(r, a);
    else if (axis == 2) shape = std::make_unique<btCapsuleShapeZ>(r, a);
    else shape = std::make_unique<btCapsuleShape>(r, a);
    float vc = kPi * r * r * a, vs = 4.0f / 3.0f * kPi * r * r * r, v = vc + vs;
    // The unit mass is split between cylinder and caps by volume. For r = 0.5 and a = 1 that is
    // 0.6 and 0.4, giving 0.115 along the axis and 0.3025 across; the a terms for the caps account
    // for their distance from the middle.
    float mc = vc / v, ms = vs / v;
    float along = mc * r * r / 2 + ms * 0.4f * r * r;
    float across = mc * (a * a / 12 + r * r / 4) + ms * (0.4f * r * r + a * a / 4 + 3 * a * r / 8);
    btVector3 inertia(across, across, across);
    // Indexes the vector directly, so axis must be 0 ... 2; buildShape clamps it and meshShape
    // passes 1.
    inertia[axis] = along;
    return {nullptr, std::move(shape), v, inertia, false};
}

BuiltShape cylinder(const Vec3& scale) {
    // At scale 1 the cylinder is 1 wide and 2 high, hence half of X and Z but the whole of Y. With
    // uneven X and Z, the inertia uses their mean radius while the volume uses the true ellipse.
    Vec3 half = glm::max(Vec3(0.5f * scale.x, scale.y, 0.5f * scale.z), Vec3(kMinSize));
    float r = (half.x + half.z) / 2, h = 2 * half.y;
    float across = (3 * r * r + h * h) / 12;
    return {nullptr, std::make_unique<btCylinderShape>(bullet::toBt(half)), kPi * half.x * half.z * h,
            btVector3(across, r * r / 2, across), false};
}

BuiltShape hull(const ShapeMesh& mesh, const Vec3& scale) {
    auto shape = std::make_unique<btConvexHullShape>();
    Vec3 lo(1e30f), hi(-1e30f);
    for (const Vec3& p : mesh.data.positions) {
        Vec3 q = p * scale;
        // False puts off the bounds update for each point, so recalcLocalAabb must run after the
        // loop.
        shape->addPoint(bullet::toBt(q), false);
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    shape->recalcLocalAabb();
    shape->optimizeConvexHull();
    shape->setMargin(kHullMargin);
    Vec3 extent = glm::max(hi - lo, Vec3(kMinSize));
    // A known mesh volume grows with the product of the scales: 0.5 at (2, 1, 3) gives 3. Without
    // one, the bounding box stands in, as it does for the inertia in either case.
    float volume = mesh.volume > 0 ? mesh.volume * std::abs(scale.x * scale.y * scale.z) : extent.x * extent.y * extent.z;
    return {nullptr, std::move(shape), volume, boxInertia(extent), false};
}

BuiltShape meshShape(const ColliderGeometry& g, const Vec3& s, bool allowConcave, TriangleMeshes& meshes) {
    // The tolerance is relative, so 1 and 1.00005 count as equal. Bullet's spheres and capsules
    // cannot be stretched unevenly, so other scales fall through to the hull.
    const bool uniformXZ = std::abs(s.x - s.z) <= 1e-4f * std::max(s.x, s.z);
    const bool uniform = uniformXZ && std::abs(s.x - s.y) <= 1e-4f * std::max(s.x, s.y);
    switch (g.mesh) {
    case ShapeKind::Cube: return box(s);
    case ShapeKind::Cylinder: return cylinder(s);
    case ShapeKind::Sphere:
        if (uniform) return sphere(0.5f * s.x);
        break;
    case ShapeKind::Capsule:
        if (uniformXZ) return capsule(0.5f * s.x, 2 * s.y, 1);
        break;
    case ShapeKind::Wedge: break;
    case ShapeKind::Plane:
    case ShapeKind::CurvedRamp:
    case ShapeKind::Loop:
        // A hull would fill in the hollows of these shapes, so the triangles are kept where
        // allowed.
        if (allowConcave) {
            const ShapeMeshHandle mesh = meshes.shapes().get(g.mesh, g.meshParams);
            auto triangles = meshes.get(mesh);
            // Scaling by a positive factor keeps the order, so these are the scaled bounds.
            const Vec3 extent = glm::max(mesh->boundsMax * s - mesh->boundsMin * s, Vec3(kMinSize));
            float volume = mesh->volume > 0 ? mesh->volume * s.x * s.y * s.z : extent.x * extent.y * extent.z;
            // The scaled shape only points to the tree, so the shared pointer is returned with it.
            // Scaling here lets one tree serve every size.
            auto shape = std::make_unique<btScaledBvhTriangleMeshShape>(triangles->tree.get(), bullet::toBt(s));
            return {std::move(triangles), std::move(shape), volume, boxInertia(extent), true};
        }
        break;
    }
    return hull(*meshes.shapes().get(g.mesh, g.meshParams), s);
}

// Bullet reads the index and vertex buffers in place without copying them, so source must keep the
// mesh alive as long as the tree.
std::shared_ptr<TriangleMesh> buildTriangles(const ShapeMeshHandle& mesh) {
    auto t = std::make_shared<TriangleMesh>();
    t->source = mesh;
    const MeshData& m = mesh->data;
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(m.indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m.indices.data());
    part.m_triangleIndexStride = 3 * sizeof(uint32_t);
    part.m_numVertices = static_cast<int>(m.positions.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(m.positions.data());
    part.m_vertexStride = sizeof(Vec3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    t->arrays = std::make_unique<btTriangleIndexVertexArray>();
    t->arrays->addIndexedMesh(part, PHY_INTEGER);
    t->tree = std::make_unique<btBvhTriangleMeshShape>(t->arrays.get(), true);
    return t;
}

} // namespace

std::shared_ptr<TriangleMesh> TriangleMeshes::get(const ShapeMeshHandle& mesh) {
    auto it = trees_.find(mesh.get());
    if (it != trees_.end())
        if (auto held = it->second.lock()) return held;
    // This may also erase the entry just looked up, so the iterator must not be used afterwards.
    std::erase_if(trees_, [](const auto& entry) { return entry.second.expired(); });
    auto built = buildTriangles(mesh);
    // The map keeps only a weak reference; the tree lives on through the returned pointer.
    trees_[mesh.get()] = built;
    return built;
}

BuiltShape buildShape(const ColliderGeometry& g, const Vec3& scale, bool allowConcave, TriangleMeshes& meshes) {
    const Vec3 s = glm::abs(scale);
    switch (g.type) {
    case ColliderGeometry::Type::Box: return box(g.size * s);
    case ColliderGeometry::Type::Sphere: return sphere(g.radius * std::max({s.x, s.y, s.z}));
    case ColliderGeometry::Type::Capsule: {
        const int axis = std::clamp(g.direction, 0, 2);
        // The larger cross axis scales the radius. Radius 0.5 and height 2 along Y at scale (1, 3,
        // 2) become radius 1 and height 6.
        float across = 0;
        for (int a = 0; a < 3; ++a)
            if (a != axis) across = std::max(across, s[a]);
        const float r = g.radius * across;
        return capsule(r, std::max(g.height * s[axis], 2 * r), axis);
    }
    // The floor comes first because the scale also goes straight into the triangle shape and its
    // volume.
    case ColliderGeometry::Type::Mesh: return meshShape(g, glm::max(s, Vec3(kMinSize)), allowConcave, meshes);
    }
    return box(s);
}

} // namespace rr::physics
