#pragma once
// A collider with one of the engine's shapes (engine/shapes), so it matches what is drawn.
// Static and kinematic bodies use the exact triangle mesh (or the exact primitive for the
// cube, sphere, cylinder, capsule and wedge); a dynamic rigidbody gets the mesh's convex hull,
// since moving concave meshes cannot collide with each other.
#include "engine/physics/Collider.h"

namespace rr {

class MeshCollider : public Collider {
public:
    ShapeKind shape() const { return shape_; }
    void setShape(ShapeKind kind);
    const ShapeParams& shapeParams() const { return shapeParams_; }
    void setShapeParams(const ShapeParams& params);
    ColliderGeometry geometry() const override;
    static void describe(TypeInfo<MeshCollider>& t);

private:
    ShapeKind shape_ = ShapeKind::Cube;
    ShapeParams shapeParams_;
};

} // namespace rr
