/*
 * Stores the dimensions of the box, sphere and capsule colliders and turns them into a
 * ColliderGeometry on request. Setters keep the value as given and then call geometryChanged(),
 * while geometry() builds a fresh description from the current fields.
 */
#include "engine/physics/PrimitiveColliders.h"

#include <algorithm>

#include "engine/scene/TypeInfo.h"

namespace rr {

void BoxCollider::setSize(const Vec3& s) {
    size_ = s;
    geometryChanged();
}

ColliderGeometry BoxCollider::geometry() const {
    ColliderGeometry g;
    g.type = ColliderGeometry::Type::Box;
    // Only the magnitude counts: a size of (-1, 2, 1) gives the same box as (1, 2, 1), though
    // size() still returns the negative value.
    g.size = glm::abs(size_);
    return g;
}

void BoxCollider::describe(TypeInfo<BoxCollider>& t) {
    t.inherit<Collider>();
    t.field("size", &BoxCollider::size_);
}

void SphereCollider::setRadius(float r) {
    radius_ = r;
    geometryChanged();
}

ColliderGeometry SphereCollider::geometry() const {
    ColliderGeometry g;
    g.type = ColliderGeometry::Type::Sphere;
    g.radius = std::abs(radius_);
    return g;
}

void SphereCollider::describe(TypeInfo<SphereCollider>& t) {
    t.inherit<Collider>();
    t.field("radius", &SphereCollider::radius_);
}

void CapsuleCollider::setRadius(float r) {
    radius_ = r;
    geometryChanged();
}

void CapsuleCollider::setHeight(float h) {
    height_ = h;
    geometryChanged();
}

// Stored without a range check; buildShape clamps the axis, so 7 ends up as 2 (Z).
void CapsuleCollider::setDirection(int axis) {
    direction_ = axis;
    geometryChanged();
}

ColliderGeometry CapsuleCollider::geometry() const { return ColliderGeometry::capsule(radius_, height_, direction_); }

void CapsuleCollider::describe(TypeInfo<CapsuleCollider>& t) {
    t.inherit<Collider>();
    t.field("radius", &CapsuleCollider::radius_);
    t.field("height", &CapsuleCollider::height_);
    t.field("direction", &CapsuleCollider::direction_);
}

} // namespace rr
