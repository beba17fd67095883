#pragma once
// A wheel on a rigidbody (on its object or a parent's): a ray along the wheel object's -Y
// finds the ground, a spring and damper hold the body up, and a tyre model turns motor and
// brake torque, steering and sliding into forces on the body, every fixed step.
//
// The suspension hangs from `center` (in the wheel object's frame, metres) and travels
// `suspensionDistance` downwards. `targetPosition` is where along that travel the wheel rests
// under the body's share of its weight: 0 fully extended, 1 fully compressed. The tyre grips
// up to extremumValue x load (times stiffness); once sliding its grip follows the friction
// curve of the slip: slip ratio forwards, slip angle in radians sideways. Sizes are in metres
// and do not follow the object's scale. steerAngle is in degrees about the wheel's up, positive
// turning right; rpm is the wheel's spin, positive rolling forwards.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rr {

class Collider;
class PhysicsWorld;
class Rigidbody;
template <class T>
class TypeInfo;
namespace physics {
struct WheelContact;
}

struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1;
    // Grip as a fraction of the load: rises to the extremum, falls to the asymptote, stays.
    float evaluate(float slip) const;
    bool operator==(const WheelFrictionCurve&) const = default;
};

struct WheelHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
    Vec3 forwardDir{0, 0, 1};   // the tyre's rolling direction along the ground
    Vec3 sidewaysDir{1, 0, 0};  // to the tyre's right along the ground
    float force = 0;            // suspension force, N
    float forwardSlip = 0;
    float sidewaysSlip = 0;
    Collider* collider = nullptr;
};

class WheelCollider : public Component {
public:
    float radius = 0.5f;
    float suspensionDistance = 0.3f;
    float spring = 35000;  // N/m
    float damper = 4500;   // N·s/m
    float targetPosition = 0.5f;
    Vec3 center{0, 0, 0};
    float mass = 20;  // of the wheel, for its spin
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction{0.2f, 1, 0.5f, 0.75f, 1};
    float motorTorque = 0;  // N·m, positive drives forwards
    float brakeTorque = 0;  // N·m, never negative
    float steerAngle = 0;

    float rpm() const;
    bool isGrounded() const { return grounded_; }
    // The contact of the last step; false while the wheel is in the air.
    bool getGroundHit(WheelHit& hit) const;
    // Where the wheel is drawn: its centre on the suspension, turned by steering and spin.
    void getWorldPose(Vec3& position, Quat& rotation) const;
    Rigidbody* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;
    static void describe(TypeInfo<WheelCollider>& t);

    // Called by the physics world each fixed step: before the physics step with every wheel,
    // after it with each one.
    static void applyWheels(const std::vector<WheelCollider*>& wheels, float dt);
    void afterStep(float dt);

private:
    Vec3 mountPoint() const;
    bool probe(Rigidbody& rb, int wheelsOnBody, physics::WheelContact& out);

    PhysicsWorld* physics_ = nullptr;
    float spin_ = 0;         // rad/s
    float spinAngle_ = 0;    // degrees
    float extension_ = 0;    // wheel centre below the mount point, m
    bool grounded_ = false;
    WheelHit hit_;
};

} // namespace rr
