/*
 * Holds a body's settings and passes game code's pushes on to its Bullet body. Settings live in
 * the component and work without a physics world; velocities, pushes and targets need state_, and
 * calls that set them do nothing while it is null. Forces and torques only add up in the state's
 * pending fields until applyPending turns them into velocity once per step and clears them.
 * Changed settings are reported through rigidbodyChanged. For drawing, the poses before and after
 * the last step are blended.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsPoses.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidbodyState.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

using bullet::toBt;
using bullet::toVec;

namespace {
// The floor setMass applies to zero or negative input, which keeps the divisor in addForce above
// zero.
constexpr float kMinMass = 1e-4f;
}

// Defined here because the header only forward-declares RigidbodyState, and the unique_ptr needs
// the full type to destroy it.
Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::describe(TypeInfo<Rigidbody>& t) {
    t.field("mass", &Rigidbody::mass_);
    t.field("drag", &Rigidbody::drag_);
    t.field("angularDrag", &Rigidbody::angularDrag_);
    t.field("isKinematic", &Rigidbody::isKinematic_);
    t.field("useGravity", &Rigidbody::useGravity_);
    t.field("constraints", &Rigidbody::constraints_);
}

// Without the module the body stays unregistered: physics_ remains null and the setters just store
// their values.
void Rigidbody::onEnable() {
    if (auto* physics = world().module<PhysicsWorld>()) physics->addRigidbody(*this);
    else world().log().write("Rigidbody on " + gameObject().name() + " needs the PhysicsWorld module");
}

void Rigidbody::onDisable() {
    if (physics_) physics_->removeRigidbody(*this);
}

void Rigidbody::setMass(float kg) {
    mass_ = std::max(kg, kMinMass);
    if (physics_) physics_->rigidbodyChanged(*this);
}

void Rigidbody::setIsKinematic(bool on) {
    if (isKinematic_ == on) return;
    isKinematic_ = on;
    if (physics_) physics_->rigidbodyChanged(*this);
}

void Rigidbody::setUseGravity(bool on) {
    if (useGravity_ == on) return;
    useGravity_ = on;
    if (physics_) physics_->rigidbodyChanged(*this);
}

void Rigidbody::setConstraints(int bits) {
    if (constraints_ == bits) return;
    constraints_ = bits;
    if (physics_) physics_->rigidbodyChanged(*this);
}

Vec3 Rigidbody::velocity() const { return state_ ? toVec(state_->body->getLinearVelocity()) : Vec3(0); }

// Kinematic bodies ignore this, as they move by pose. The body is woken because Bullet does not
// move a sleeping one, whatever its velocity.
void Rigidbody::setVelocity(const Vec3& v) {
    if (!state_ || isKinematic_) return;
    state_->body->setLinearVelocity(toBt(v));
    state_->body->activate(true);
}

Vec3 Rigidbody::angularVelocity() const { return state_ ? toVec(state_->body->getAngularVelocity()) : Vec3(0); }

void Rigidbody::setAngularVelocity(const Vec3& w) {
    if (!state_ || isKinematic_) return;
    state_->body->setAngularVelocity(toBt(w));
    state_->body->activate(true);
}

Vec3 Rigidbody::pointVelocity(const Vec3& p) const {
    if (!state_) return Vec3(0);
    const btRigidBody& b = *state_->body;
    // Bullet wants the offset from the centre of mass, in world axes, and returns v + w x r.
    // Spinning at (0, 2, 0), a point 1 m along X adds (0, 0, -2).
    return toVec(b.getVelocityInLocalPoint(toBt(p) - b.getCenterOfMassPosition()));
}

// The four modes end in two sums: accelerations, later multiplied by the step time, and velocity
// changes, added whole. With 2 kg and a 0.02 s step, a Force of 10 adds 5 * 0.02 = 0.1 m/s, an
// Impulse of 10 adds 5 m/s.
void Rigidbody::addForce(const Vec3& f, ForceMode mode) {
    if (!state_ || isKinematic_) return;
    switch (mode) {
    case ForceMode::Force: state_->pendingAcceleration += f / mass_; break;
    case ForceMode::Acceleration: state_->pendingAcceleration += f; break;
    case ForceMode::Impulse: state_->pendingVelocity += f / mass_; break;
    case ForceMode::VelocityChange: state_->pendingVelocity += f; break;
    }
}

void Rigidbody::addTorque(const Vec3& torque, ForceMode mode) {
    if (!state_ || isKinematic_) return;
    // The rotational counterpart of dividing by mass. It uses the body's orientation at the time
    // of the call, not at the step.
    const Vec3 byInertia = toVec(state_->body->getInvInertiaTensorWorld() * toBt(torque));
    switch (mode) {
    case ForceMode::Force: state_->pendingAngularAcceleration += byInertia; break;
    case ForceMode::Acceleration: state_->pendingAngularAcceleration += torque; break;
    case ForceMode::Impulse: state_->pendingAngular += byInertia; break;
    case ForceMode::VelocityChange: state_->pendingAngular += torque; break;
    }
}

void Rigidbody::addRelativeForce(const Vec3& f, ForceMode mode) { addForce(transform().rotation() * f, mode); }

void Rigidbody::addRelativeTorque(const Vec3& t, ForceMode mode) { addTorque(transform().rotation() * t, mode); }

// A push off the centre of mass also turns the body by lever arm x force: 10 upwards at 1 m along
// X gives a torque of (0, 0, 10).
void Rigidbody::addForceAtPosition(const Vec3& f, const Vec3& p, ForceMode mode) {
    if (!state_ || isKinematic_) return;
    addForce(f, mode);
    addTorque(glm::cross(p - worldCenterOfMass(), f), mode);
}

// Needs state_, which it does not check. The order matters: pushes first, then the axis factors,
// then drag, so drag also slows what was just added.
void Rigidbody::applyPending(float dt) {
    physics::RigidbodyState& st = *state_;
    btRigidBody& b = *st.body;
    if (isKinematic_) {
        st.velocityBeforeStep = toVec(b.getLinearVelocity());
    } else {
        // Only a pushed body is woken; doing it every step would keep restarting Bullet's rest
        // timer, and nothing would fall asleep.
        const bool pushed = st.pendingVelocity != Vec3(0) || st.pendingAcceleration != Vec3(0) ||
                            st.pendingAngular != Vec3(0) || st.pendingAngularAcceleration != Vec3(0);
        // Setting a velocity does not apply Bullet's axis factors, so they are multiplied in here;
        // an axis with factor 0 gets no velocity.
        const btVector3 lin = b.getLinearFactor(), ang = b.getAngularFactor();
        btVector3 v = (b.getLinearVelocity() + toBt(st.pendingVelocity + st.pendingAcceleration * dt)) * lin;
        btVector3 w = (b.getAngularVelocity() + toBt(st.pendingAngular + st.pendingAngularAcceleration * dt)) * ang;
        // Dividing, rather than subtracting a share, cannot reverse the motion however large the
        // step. At 10 m/s with drag 0.5 and dt 0.02 the result is 10 / 1.01, about 9.9.
        v /= 1 + drag_ * dt;
        w /= 1 + angularDrag_ * dt;
        b.setLinearVelocity(v);
        b.setAngularVelocity(w);
        if (pushed) b.activate(true);
        st.velocityBeforeStep = toVec(v);
    }
    // Cleared for kinematic bodies too, so pushes queued before a switch to kinematic are dropped
    // instead of acting later.
    st.pendingVelocity = st.pendingAcceleration = st.pendingAngular = st.pendingAngularAcceleration = Vec3(0);
}

// Only the target is stored; a second call before it is used replaces the first.
void Rigidbody::movePosition(const Vec3& p) {
    if (state_) state_->targetPosition = p;
}

void Rigidbody::moveRotation(const Quat& q) {
    if (state_) state_->targetRotation = glm::normalize(q);
}

// A registered body reports the centre in use, whether set or given by the colliders. An
// unregistered one knows only a set value and otherwise answers zero.
Vec3 Rigidbody::centerOfMass() const {
    if (state_) return state_->offset.position;
    return centerOfMass_.value_or(Vec3(0));
}

void Rigidbody::setCenterOfMass(const Vec3& local) {
    centerOfMass_ = local;
    if (physics_) physics_->rigidbodyChanged(*this);
}

void Rigidbody::resetCenterOfMass() {
    centerOfMass_.reset();
    if (physics_) physics_->rigidbodyChanged(*this);
}

Vec3 Rigidbody::worldCenterOfMass() const {
    if (state_) return toVec(state_->body->getCenterOfMassPosition());
    return transform().position() + transform().rotation() * centerOfMass();
}

// Blends position linearly and rotation along the arc. An alpha outside 0 ... 1 is clamped, so it
// never runs ahead of the last step.
Pose Rigidbody::interpolatedPose(float alpha) const {
    if (!state_) return {transform().position(), transform().rotation()};
    const float t = std::clamp(alpha, 0.0f, 1.0f);
    const Pose& a = state_->previousObjectPose;
    const Pose& b = state_->lastObjectPose;
    return {glm::mix(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t)};
}

std::optional<Pose> Rigidbody::drawnPose() const {
    if (!state_) return std::nullopt;  // switched off: its colliders move with a body further up
    const physics::RigidbodyState& st = *state_;
    // Compared with the last written pose below to notice a move by game code. The code there also
    // relies on physics_ being set whenever state_ is.
    const Pose now = physics::objectPose(transform());
    // Put somewhere by game code since the last step (a reset, a teleport): not smeared there.
    if (!physics_->interpolates() || st.previousObjectPose == st.lastObjectPose || now != st.lastObjectPose) return now;
    return interpolatedPose(physics_->stepFraction());
}

bool Rigidbody::isSleeping() const { return state_ && state_->body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::wakeUp() {
    if (state_) state_->body->activate(true);
}

// Velocities are zeroed so the body does not drift on when woken. Pending pushes stay, and the
// next applyPending wakes it with them.
void Rigidbody::sleep() {
    if (!state_ || isKinematic_) return;
    state_->body->setLinearVelocity(btVector3(0, 0, 0));
    state_->body->setAngularVelocity(btVector3(0, 0, 0));
    state_->body->setActivationState(ISLAND_SLEEPING);
}

} // namespace rr
