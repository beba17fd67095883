#pragma once
// A capsule that walks: move() sweeps it through the world, sliding along what it meets,
// stepping up ledges up to stepOffset and walking slopes up to slopeLimit. It is not pushed by
// anything; dynamic bodies it walks into are pushed aside. It meets triggers like a body.
// Its capsule stands along the object's Y and scales like a CapsuleCollider.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/physics/Collider.h"

namespace rr {

// Bits of CharacterController::collisionFlags().
enum CollisionFlags : int { kCollidedNone = 0, kCollidedSides = 1, kCollidedAbove = 2, kCollidedBelow = 4 };

// Something the controller touched during its last move.
struct ControllerColliderHit {
    Collider* collider = nullptr;  // valid until that collider is destroyed
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
    Vec3 moveDirection{0, 0, 0};
    float moveLength = 0;
};

class CharacterController : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float r);
    // Full height including both caps; never less than twice the radius.
    float height() const { return height_; }
    void setHeight(float h);
    float slopeLimit() const { return slopeLimit_; }  // degrees
    void setSlopeLimit(float degrees) { slopeLimit_ = degrees; }
    float stepOffset() const { return stepOffset_; }
    void setStepOffset(float metres) { stepOffset_ = metres < 0 ? 0 : metres; }

    // Moves by `displacement` (world space), at once. Every move, a zero one too, first pushes
    // the capsule out of what it penetrates and reports what it touches where it starts.
    // Returns the collision flags of the move.
    int move(const Vec3& displacement);

    bool isGrounded() const { return (flags_ & kCollidedBelow) != 0; }
    int collisionFlags() const { return flags_; }
    // What the last move touched, each collider once, in the order it first touched it.
    const std::vector<ControllerColliderHit>& lastHits() const { return hits_; }
    // The movement actually made by the last move, per second of frame time.
    Vec3 velocity() const { return velocity_; }

    ColliderGeometry geometry() const override;
    bool isCharacterController() const override { return true; }
    static void describe(TypeInfo<CharacterController>& t);

private:
    // Moves the capsule from `position` by `delta`, sliding along what it meets; `phase` is
    // kCollidedSides for the level part of a move, kCollidedAbove or kCollidedBelow for the
    // vertical ones. Returns where it ends; sets *met when something stopped it on the way (for
    // the drop, only ground it landed on).
    // The edge of a ledge whose top is above `ledgeTop` does not carry it.
    Vec3 slide(Vec3 position, Vec3 delta, int phase, bool* met = nullptr,
               float ledgeTop = std::numeric_limits<float>::infinity());
    // Pushes the capsule at `position` out of what it penetrates, reporting each collider it
    // touches there. Returns where it ends.
    Vec3 depenetrate(Vec3 position, const Vec3& moveDirection);
    // How a contact at `point` with normal `n` (towards the capsule) meets the capsule: the
    // side it counts for, and whether it is a slope the level part of a move may walk up.
    struct Contact {
        int side = kCollidedSides;
        bool slope = false;
        float top = 0;  // how high the face met lies there, rounded edges aside
    };
    Contact classify(const Vec3& point, const Vec3& n) const;
    // Records a touch: its side in the flags, and the hit unless its collider is already listed.
    void touch(const ControllerColliderHit& hit, int side);
    float walkable() const;  // the least up component of a ground normal
    void place(const Vec3& position);

    float radius_ = 0.5f;
    float height_ = 2;
    float slopeLimit_ = 45;
    float stepOffset_ = 0.3f;

    int flags_ = kCollidedNone;
    std::vector<ControllerColliderHit> hits_;
    Vec3 velocity_{0, 0, 0};
};

} // namespace rr
