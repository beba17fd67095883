#pragma once
// The colliders with a simple shape: box, sphere and capsule. Sizes are in the object's frame
// and scale with it: a box by each axis, a sphere by the largest axis, a capsule's radius by
// the larger of its two cross axes and its height by its own axis.
#include "engine/physics/Collider.h"

namespace rr {

class BoxCollider : public Collider {
public:
    const Vec3& size() const { return size_; }
    void setSize(const Vec3& s);
    ColliderGeometry geometry() const override;
    static void describe(TypeInfo<BoxCollider>& t);

private:
    Vec3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float r);
    ColliderGeometry geometry() const override;
    static void describe(TypeInfo<SphereCollider>& t);

private:
    float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float r);
    // Full length including both caps; never less than twice the radius.
    float height() const { return height_; }
    void setHeight(float h);
    // The axis the capsule lies along: 0 X, 1 Y, 2 Z.
    int direction() const { return direction_; }
    void setDirection(int axis);
    ColliderGeometry geometry() const override;
    static void describe(TypeInfo<CapsuleCollider>& t);

private:
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};

} // namespace rr
