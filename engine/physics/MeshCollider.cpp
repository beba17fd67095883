/*
 * Stores a shape kind with its parameters, hands both out as Mesh geometry, and reports a change
 * whenever a setter is called.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/scene/TypeInfo.h"
#include "engine/shapes/ShapeCodecs.h"

namespace rr {

void MeshCollider::setShape(ShapeKind kind) {
    shape_ = kind;
    geometryChanged();
}

void MeshCollider::setShapeParams(const ShapeParams& params) {
    shapeParams_ = params;
    geometryChanged();
}

ColliderGeometry MeshCollider::geometry() const {
    ColliderGeometry g;
    // The box, sphere and capsule fields stay at their defaults.
    g.type = ColliderGeometry::Type::Mesh;
    g.mesh = shape_;
    g.meshParams = shapeParams_;
    return g;
}

void MeshCollider::describe(TypeInfo<MeshCollider>& t) {
    t.inherit<Collider>();
    t.field("shape", &MeshCollider::shape_);
    t.field("shapeParams", &MeshCollider::shapeParams_);
}

} // namespace rr
