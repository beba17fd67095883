/*
 * Builds the matrix that places a cached mesh over a collider. The collider's geometry and
 * absolute scale first size a unit mesh, then standalonePose turns and moves the result, so the
 * matrix returned is place * shape.
 */
#include "engine/physics/ColliderMesh.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsPoses.h"

namespace rr {

ColliderMesh colliderMesh(const Collider& c) {
    const ColliderGeometry g = c.geometry();
    // A negative scale would otherwise mirror the mesh and flip its winding.
    const Vec3 s = glm::abs(c.transform().lossyScale());
    ShapeKind kind = g.mesh;
    Mat4 shape(1.0f);  // the unit shape to the collider's shape, in its scaled frame
    switch (g.type) {
    case ColliderGeometry::Type::Box:
        kind = ShapeKind::Cube;
        shape = glm::scale(Mat4(1.0f), g.size * s);
        break;
    case ColliderGeometry::Type::Sphere:
        kind = ShapeKind::Sphere;
        // The sphere stays round by taking the largest axis scale: radius 0.5 at scale (1, 3, 2)
        // gives diameter 3.
        shape = glm::scale(Mat4(1.0f), Vec3(2 * g.radius * std::max({s.x, s.y, s.z})));
        break;
    case ColliderGeometry::Type::Capsule: {
        kind = ShapeKind::Capsule;
        const int axis = std::clamp(g.direction, 0, 2);
        float across = 0;
        for (int a = 0; a < 3; ++a)
            if (a != axis) across = std::max(across, s[a]);
        const float r = g.radius * across;
        // Radius 0.5 and height 2 along Y at scale (2, 1, 1) give r = 1 and h = 2, just the two
        // caps.
        const float h = std::max(g.height * s[axis], 2 * r);
        // The capsule mesh lies along Y, 1 across and 2 long.
        Mat4 turn(1.0f);
        // Takes +Y to +X; the turn below takes +Y to +Z.
        if (axis == 0) turn = glm::rotate(Mat4(1.0f), glm::radians(-90.0f), Vec3(0, 0, 1));
        if (axis == 2) turn = glm::rotate(Mat4(1.0f), glm::radians(90.0f), Vec3(1, 0, 0));
        shape = turn * glm::scale(Mat4(1.0f), Vec3(2 * r, h / 2, 2 * r));
        break;
    }
    case ColliderGeometry::Type::Mesh: shape = glm::scale(Mat4(1.0f), s); break;
    }
    const ShapeParams params = g.type == ColliderGeometry::Type::Mesh ? g.meshParams : ShapeParams{};
    const Pose at = physics::standalonePose(c);
    const Mat4 place = glm::translate(Mat4(1.0f), at.position) * glm::mat4_cast(at.rotation);
    return {ShapeMeshCache::of(c.gameObject().world()).get(kind, params), place * shape};
}

} // namespace rr
