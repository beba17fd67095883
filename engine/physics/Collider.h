#pragma once
// The base of every collider. A collider gives its object a shape in the physics world:
//   - with a Rigidbody on the object or a parent, the non-trigger colliders of the object and
//     its children form that body's one compound shape, moving with it;
//   - without one it is a static collider, which the world moves to follow its transform;
//   - a trigger reports overlaps instead of colliding, through onTriggerEnter/Stay/Exit.
// Events go to every component (enabled or not) of both objects, and for a collider that is
// part of a rigidbody also to the components of the rigidbody's object. A trigger event needs
// a rigidbody (dynamic or kinematic) or a character controller on one side; a collision event
// needs a dynamic rigidbody on one side. A compound body collides on its rigidbody object's
// layer; ray tests look at each collider's own layer.
//
// Friction and bounciness of two touching colliders combine as their geometric mean: equal
// values stay what they are, and a zero on either side wins.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/shapes/Shapes.h"

namespace rr {

class PhysicsWorld;
class Rigidbody;
template <class T>
class TypeInfo;
namespace physics {
struct ColliderState;
}

// A collider's shape in its own frame, before the object's scale.
struct ColliderGeometry {
    enum class Type { Box, Sphere, Capsule, Mesh };
    Type type = Type::Box;
    Vec3 size{1, 1, 1};  // box
    float radius = 0.5f;  // sphere, capsule
    float height = 2;     // capsule, including its caps
    int direction = 1;    // capsule axis: 0 X, 1 Y, 2 Z
    ShapeKind mesh = ShapeKind::Cube;
    ShapeParams meshParams;

    // A capsule along `axis`, never shorter than its own caps.
    static ColliderGeometry capsule(float radius, float height, int axis) {
        ColliderGeometry g;
        g.type = Type::Capsule;
        g.radius = radius < 0 ? -radius : radius;
        const float h = height < 0 ? -height : height;
        g.height = h > 2 * g.radius ? h : 2 * g.radius;
        g.direction = axis < 0 ? 0 : axis > 2 ? 2 : axis;
        return g;
    }
};

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on);
    float friction() const { return friction_; }
    void setFriction(float f);
    float bounciness() const { return bounciness_; }
    void setBounciness(float b);
    // Offset of the shape from the object's origin, in the object's frame (scaled with it).
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& c);

    // The rigidbody this collider moves with, or null for a static one.
    Rigidbody* attachedRigidbody() const;
    // A ray against this collider alone (triggers included, layers ignored).
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = kMaxRayDistance) const;

    virtual ColliderGeometry geometry() const = 0;

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeInfo<Collider>& t);

    // Internal state the physics world keeps; not for game code.
    physics::ColliderState* state() const { return state_.get(); }
    uint64_t serial() const { return serial_; }
    // A character controller moves itself with sweeps and never joins a compound.
    virtual bool isCharacterController() const { return false; }

protected:
    // Subclasses call this when a value their geometry depends on changes.
    void geometryChanged();

private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    float friction_ = 0.6f;
    float bounciness_ = 0;
    Vec3 center_{0, 0, 0};

    PhysicsWorld* physics_ = nullptr;  // while registered
    uint64_t serial_ = 0;
    std::unique_ptr<physics::ColliderState> state_;
};

} // namespace rr
