#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rr {

class GameObject;

enum class Space { Self, World };

// Position, rotation and scale of one game object, relative to its parent.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    const std::shared_ptr<Anchor>& anchor() const;

    // Local values, relative to the parent.
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p) {
        localPosition_ = p;
        moved();
    }
    void setLocalRotation(const Quat& q) {
        localRotation_ = glm::normalize(q);
        moved();
    }
    void setLocalScale(const Vec3& s) {
        localScale_ = s;
        moved();
    }
    Vec3 localEulerAngles() const { return toEuler(localRotation_); }
    void setLocalEulerAngles(const Vec3& e) {
        localRotation_ = fromEuler(e);
        moved();
    }

    // World values.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const { return toEuler(rotation()); }
    void setEulerAngles(const Vec3& e) { setRotation(fromEuler(e)); }
    void setPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 forward() const { return rotation() * axis::forward; }
    Vec3 up() const { return rotation() * axis::up; }
    Vec3 right() const { return rotation() * axis::right; }

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

    void translate(const Vec3& delta, Space space = Space::Self);
    void rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void rotate(const Vec3& axisDir, float degrees, Space space = Space::Self);
    // Turns about the line through `point` along `axisDir` (world space).
    void rotateAround(const Vec3& point, const Vec3& axisDir, float degrees);
    void lookAt(const Vec3& worldTarget, const Vec3& worldUp = axis::up);
    void lookAt(const Transform& target, const Vec3& worldUp = axis::up) { lookAt(target.position(), worldUp); }

    // Hierarchy. With `keepWorldPose` the object stays where it is in the world.
    Transform* parent() const { return parent_; }
    void setParent(Transform* newParent, bool keepWorldPose = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const;
    Transform* find(std::string_view childName) const;  // direct children, or a "a/b" path
    Transform& root();
    bool isChildOf(const Transform& ancestor) const;
    int siblingIndex() const;

private:
    friend class GameObject;
    // The world pose is computed once after a change of this transform or one above it, then
    // read from the cache: a deep UI tree or a rider's limbs ask for it many times a frame.
    // A transform whose cache is stale has stale caches below it too.
    void moved();
    void refresh() const;

    GameObject& owner_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_ = kIdentity;
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    mutable bool stale_ = true;
    mutable bool inverseStale_ = true;
    mutable Mat4 localToWorld_{1.0f};
    mutable Mat4 worldToLocal_{1.0f};
    mutable Quat rotation_ = kIdentity;
    mutable Vec3 lossyScale_{1, 1, 1};
};

} // namespace rr
