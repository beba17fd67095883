#pragma once
// A body the physics world moves. Its object's colliders and those of its children (up to
// the next rigidbody) form its shape; mass spreads over them by volume, which gives the
// centre of mass and the inertia unless a centre of mass is set.
//
// Dynamic bodies write their pose back to the transform after every step; setting the
// transform of any body teleports it (keeping its velocity). Kinematic bodies move only
// where movePosition/moveRotation or the transform put them and push dynamic ones aside.
// Forces and torques added between steps act in the next step. A dynamic body that moves
// more than half its thinnest size in a step is swept, so it cannot pass through thin ramps.
// Bodies sleep when they come to rest and wake when pushed, moved, or their support goes; a
// kinematic body is awake in every step it moves.
//
// While the physics world interpolates (windowed runs), a body that moved in the last step is
// drawn between its poses before and after that step, by the part of a step the clock has run
// past it (DrawnPose.h); one put somewhere by game code since is drawn where it was put.
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/DrawnPose.h"
#include "engine/physics/PhysicsTypes.h"

namespace rr {

class PhysicsWorld;
template <class T>
class TypeInfo;
namespace physics {
struct RigidbodyState;
}

class Rigidbody : public Component, public DrawnPoseSource {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float kg);
    // Velocity lost per second, as a fraction: v *= 1 / (1 + drag * dt) each step.
    float drag() const { return drag_; }
    void setDrag(float d) { drag_ = d < 0 ? 0 : d; }
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d) { angularDrag_ = d < 0 ? 0 : d; }
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool on);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    // RigidbodyConstraints bits.
    int constraints() const { return constraints_; }
    void setConstraints(int bits);

    // World-space velocity in m/s and angular velocity in rad/s (about the world axes).
    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& w);
    // Velocity of the body at a world point.
    Vec3 pointVelocity(const Vec3& worldPoint) const;

    // Forces in world space; the relative ones in the body's own frame.
    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);

    // Kinematic bodies: where to be at the end of the next step (they sweep there, pushing
    // what is in the way). On a dynamic body these teleport.
    void movePosition(const Vec3& position);
    void moveRotation(const Quat& rotation);

    // Relative to the object's origin, in its rotated frame, in metres.
    Vec3 centerOfMass() const;
    void setCenterOfMass(const Vec3& local);
    // Back to the centre of mass the colliders give.
    void resetCenterOfMass();
    Vec3 worldCenterOfMass() const;

    // The object's pose `alpha` (0 ... 1) of the way from before the last step to after it,
    // for drawing between steps; the transform itself holds the pose after it.
    Pose interpolatedPose(float alpha) const;
    std::optional<Pose> drawnPose() const override;

    bool isSleeping() const;
    void wakeUp();
    void sleep();

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeInfo<Rigidbody>& t);

    // Internal state the physics world keeps; not for game code.
    physics::RigidbodyState* state() const { return state_.get(); }
    PhysicsWorld* physics() const { return physics_; }
    // Turns what was added since the last step into velocity, then applies drag.
    void applyPending(float dt);

private:
    friend class PhysicsWorld;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    int constraints_ = kConstraintsNone;
    std::optional<Vec3> centerOfMass_;  // set by the game; otherwise the colliders give it

    PhysicsWorld* physics_ = nullptr;  // while registered
    std::unique_ptr<physics::RigidbodyState> state_;
};

} // namespace rr
