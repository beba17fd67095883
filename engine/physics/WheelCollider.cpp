#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsCodecs.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyState.h"
#include "engine/scene/TypeInfo.h"

namespace rr::physics {

// One grounded wheel's part in the friction solve of its body.
struct WheelContact {
    WheelCollider* wheel = nullptr;
    Vec3 point, normal, forward, side;
    Vec3 strut;            // the suspension's axis, along which it pushes the body
    float load = 0;        // N
    float squash = 0;      // m the tyre is pressed in past the end of the suspension's travel
    float stop = 0;        // the bump stop's impulse this step (a heavy wheel's whole push), N·s
    // A heavily pressed wheel's suspension is solved with the tyres (see solveHeavySuspension).
    bool heavy = false;
    Vec3 groundVelocity{0, 0, 0};  // of the ground at the contact
    float facing = 1;      // the strut's cosine to the ground's normal
    float spring = 0;      // N the spring pushes with where the wheel stands
    float spinStart = 0;   // rad/s after motor torque, before friction and brake
    float inertia = 1;     // of the wheel about its axle
    float forwardSlip = 0, sideSlip = 0;
    float along = 0, across = 0;  // impulses of this step, N·s
    float spinEnd = 0;
};

} // namespace rr::physics

namespace rr {

using bullet::toBt;
using bullet::toVec;
using physics::WheelContact;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSolverPasses = 8;
// The bump stop: the share of its radius a bottomed tyre gives before the stop holds it, and
// the share of the squash past that the stop takes out each step.
constexpr float kSquashAllowed = 0.15f;
constexpr float kSquashRecovery = 0.2f;
// Times its share of the body's weight a wheel's suspension pushes with, past which it is solved
// with the tyres rather than ahead of them.
constexpr float kHeavyLoad = 2.5f;
constexpr float kSquareStrut = 0.7f;  // cosine of the widest angle a strut meets the ground at
// Below this speed (m/s) slips are measured against it, so a standing wheel has finite slip.
constexpr float kSlipSpeedFloor = 1.0f;

// How a velocity change at a point follows from an impulse there, for one rigid body.
struct BodyMotion {
    btRigidBody* body;
    Vec3 com;
    Vec3 v, w;  // estimate of the velocity at the end of the step

    Vec3 pointVelocity(const Vec3& p) const { return v + glm::cross(w, p - com); }
    // Velocity change at p along d per unit impulse along d (or along `push`).
    float response(const Vec3& p, const Vec3& d) const { return response(p, d, d); }
    float response(const Vec3& p, const Vec3& d, const Vec3& push) const {
        const Vec3 r = p - com;
        const Vec3 lin = toVec(body->getLinearFactor()) * push * body->getInvMass();
        const Vec3 ang = toVec(body->getAngularFactor()) * toVec(body->getInvInertiaTensorWorld() * toBt(glm::cross(r, push)));
        return glm::dot(lin + glm::cross(ang, r), d);
    }
    void apply(const Vec3& p, const Vec3& impulse) {
        v += toVec(body->getLinearFactor()) * impulse * body->getInvMass();
        w += toVec(body->getAngularFactor()) *
             toVec(body->getInvInertiaTensorWorld() * toBt(glm::cross(p - com, impulse)));
    }
};

// The bump stop of one grounded wheel: a strut pressed to the end of its travel is solid, so it
// pushes as hard as it takes to stop the tyre closing on the ground any further, and to press a
// tyre squashed past the end back out over a few steps, as a rigid contact would. Without it a
// hard landing or the bottom of a loop sinks the wheel into the ground until the chassis hits it.
void solveBumpStop(WheelContact& c, BodyMotion& motion, float dt) {
    if (c.squash <= 0) return;
    const float separating = glm::dot(motion.pointVelocity(c.point), c.normal);
    // A strut that meets the ground at a slant counts as meeting it at least half square on,
    // so that no push grows without bound to make up for it.
    const float square = std::max(motion.response(c.point, c.normal), 1e-9f);
    const float k = std::max(motion.response(c.point, c.normal, c.strut), 0.5f * square);
    const float facing = std::max(glm::dot(c.strut, c.normal), 0.1f);
    const float stop = std::max(0.0f, c.stop + (kSquashRecovery * c.squash * facing / dt - separating) / k);
    motion.apply(c.point, c.strut * (stop - c.stop));
    c.stop = stop;
}

// The suspension of a heavily pressed wheel (round a loop, out of a dip): the spring's push and
// the damper's, the damper working on how fast the strut shortens by the end of the step, so
// that under a load many times the body's weight it never throws the body back the other way
// (pushed ahead of the step, as a lightly loaded wheel's is, the two wheels' pushes would swing
// between them from step to step); never pulling, and held by the bump stop at the end of its
// travel.
void solveHeavySuspension(WheelContact& c, BodyMotion& motion, float dt) {
    const WheelCollider& w = *c.wheel;
    const float separating = glm::dot(motion.pointVelocity(c.point) - c.groundVelocity, c.normal);
    const float square = std::max(motion.response(c.point, c.normal), 1e-9f);
    const float k = std::max(motion.response(c.point, c.normal, c.strut), 0.5f * square);
    const float cd = std::max(w.damper, 0.0f) * dt / c.facing;
    float push = (c.spring * dt - cd * (separating - k * c.stop)) / (1 + cd * k);
    if (c.squash > 0) push = std::max(push, c.stop + (kSquashRecovery * c.squash * c.facing / dt - separating) / k);
    push = std::max(push, 0.0f);
    motion.apply(c.point, c.strut * (push - c.stop));
    c.stop = push;
}

// The rolling direction of one grounded wheel: replaces its earlier impulse with the one that
// makes the tyre roll without slipping (the wheel's spin and the body's motion meeting), held
// by the brake if it can be, and limited by grip; the sideways impulse shares the grip.
void solveRolling(WheelContact& c, BodyMotion& motion, float dt) {
    const WheelCollider& w = *c.wheel;
    const float r = std::max(w.radius, 1e-3f);
    motion.apply(c.point, -c.forward * c.along);
    const float vf = glm::dot(motion.pointVelocity(c.point), c.forward);
    const float kf = std::max(motion.response(c.point, c.forward), 1e-9f);
    const float brake = std::max(w.brakeTorque, 0.0f) * dt;
    const float gripF = w.forwardFriction.extremumValue * w.forwardFriction.stiffness * c.load * dt;
    const float gripS = w.sidewaysFriction.extremumValue * w.sidewaysFriction.stiffness * c.load * dt;

    // Can the brake hold the wheel still while the tyre stops the body?
    float along = -vf / kf;
    const bool held = std::abs(along * r - c.inertia * c.spinStart) <= brake && std::abs(along) <= gripF;
    if (!held) {
        // The wheel turns: the brake works against its turning, the tyre rolls, or slides.
        const float k = kf + r * r / c.inertia;
        const float freeSpin = c.spinStart - (c.spinStart * r - vf) / k * r / c.inertia;
        const float brakeImpulse = -std::copysign(brake, freeSpin);
        along = (c.spinStart * r + brakeImpulse * r / c.inertia - vf) / k;
        if (std::abs(along) > gripF) {
            const float slip = std::max(std::abs(c.forwardSlip), w.forwardFriction.extremumSlip);
            along = std::copysign(w.forwardFriction.evaluate(slip) * c.load * dt, along);
        }
    }
    // Both directions share one friction circle.
    const float limit = std::max(gripF, gripS);
    const float total = std::sqrt(along * along + c.across * c.across);
    if (total > limit) {
        const float k = limit / total;
        along *= k;
        motion.apply(c.point, c.side * (c.across * k - c.across));
        c.across *= k;
    }
    c.spinEnd = 0;
    if (!held) {
        const float spin = c.spinStart - along * r / c.inertia;
        const float b = brake / c.inertia;
        c.spinEnd = std::abs(spin) <= b ? 0 : spin - std::copysign(b, spin);
    }
    c.along = along;
    motion.apply(c.point, c.forward * along);
}

} // namespace

float WheelFrictionCurve::evaluate(float slip) const {
    const float s = std::abs(slip);
    const float ext = std::max(extremumSlip, 1e-4f);
    const float asym = std::max(asymptoteSlip, ext + 1e-4f);
    float v;
    if (s <= ext) {
        const float t = s / ext;
        v = extremumValue * t * (2 - t);
    } else if (s < asym) {
        const float t = (s - ext) / (asym - ext);
        v = extremumValue + (asymptoteValue - extremumValue) * t * t * (3 - 2 * t);
    } else {
        v = asymptoteValue;
    }
    return std::max(v, 0.0f) * stiffness;
}

void WheelCollider::describe(TypeInfo<WheelCollider>& t) {
    t.field("radius", &WheelCollider::radius);
    t.field("suspensionDistance", &WheelCollider::suspensionDistance);
    t.field("spring", &WheelCollider::spring);
    t.field("damper", &WheelCollider::damper);
    t.field("targetPosition", &WheelCollider::targetPosition);
    t.field("center", &WheelCollider::center);
    t.field("mass", &WheelCollider::mass);
    t.field("forwardFriction", &WheelCollider::forwardFriction);
    t.field("sidewaysFriction", &WheelCollider::sidewaysFriction);
    t.field("motorTorque", &WheelCollider::motorTorque);
    t.field("brakeTorque", &WheelCollider::brakeTorque);
    t.field("steerAngle", &WheelCollider::steerAngle);
}

void WheelCollider::onEnable() {
    physics_ = world().module<PhysicsWorld>();
    if (!physics_) {
        world().log().write("WheelCollider on " + gameObject().name() + " needs the PhysicsWorld module");
        return;
    }
    extension_ = std::max(suspensionDistance, 0.0f);
    grounded_ = false;
    physics_->addWheel(*this);
}

void WheelCollider::onDisable() {
    if (physics_) physics_->removeWheel(*this);
    physics_ = nullptr;
    grounded_ = false;
}

Rigidbody* WheelCollider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Rigidbody* rb = t->gameObject().getComponent<Rigidbody>(); rb && rb->physics() && rb->physics() == physics_)
            return rb;
    return nullptr;
}

Vec3 WheelCollider::mountPoint() const { return transform().position() + transform().rotation() * center; }

float WheelCollider::rpm() const { return spin_ * 60 / (2 * kPi); }

bool WheelCollider::getGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
    const Quat turn = transform().rotation() * angleAxis(steerAngle, axis::up);
    position = mountPoint() - transform().up() * extension_;
    rotation = turn * angleAxis(spinAngle_, axis::right);
}

bool WheelCollider::probe(Rigidbody& rb, int wheelsOnBody, WheelContact& out) {
    const float travel = std::max(suspensionDistance, 0.0f);
    const float r = std::max(radius, 1e-3f);
    const Vec3 up = transform().up();
    const Vec3 top = mountPoint();
    auto hit = physics_->probe(top, -up, travel + r, rb.gameObject().layer(), &rb);
    if (!hit) {
        extension_ = travel;
        return false;
    }
    extension_ = std::clamp(hit->distance - r, 0.0f, travel);
    const float compression = travel - extension_;
    const float weight = rb.mass() * glm::length(physics_->gravity()) / static_cast<float>(std::max(wheelsOnBody, 1));
    const float rest = std::clamp(targetPosition, 0.0f, 1.0f) * travel;
    // The damper works on how fast the suspension shortens: the two bodies closing along the
    // ground's normal, seen along the suspension (a difference of compressions would lag).
    const Vec3 n = hit->normal;
    Vec3 relative = rb.pointVelocity(hit->point);
    if (Rigidbody* ground = hit->collider->attachedRigidbody()) relative -= ground->pointVelocity(hit->point);
    const float closing = -glm::dot(relative, n) / std::max(glm::dot(up, n), 0.1f);
    const float load = std::max(0.0f, weight + spring * (compression - rest) + damper * closing);

    const Quat turn = transform().rotation() * angleAxis(steerAngle, axis::up);
    Vec3 forward = turn * axis::forward;
    forward -= n * glm::dot(n, forward);
    if (glm::length(forward) < 1e-4f) forward = glm::cross(turn * axis::right, n);
    forward = glm::normalize(forward);
    out.wheel = this;
    out.point = hit->point;
    out.normal = n;
    out.strut = up;
    // A strut that meets the ground at a slant (a bike on its side against a wall) has no end
    // of travel to stand on: pushing it harder only slides the body along the ground.
    const bool square = glm::dot(up, n) > kSquareStrut;
    out.squash = square ? std::max(0.0f, r - hit->distance - kSquashAllowed * r) : 0.0f;
    out.forward = forward;
    out.side = glm::normalize(glm::cross(n, forward));
    hit_ = WheelHit{hit->point, n, out.forward, out.side, load, 0, 0, hit->collider};
    out.heavy = square && load > kHeavyLoad * weight;
    if (out.heavy) {
        out.groundVelocity = rb.pointVelocity(hit->point) - relative;
        out.facing = std::max(glm::dot(up, n), 0.1f);
        out.spring = weight + spring * (compression - rest);
        return true;
    }
    out.load = load;
    rb.addForceAtPosition(up * load, hit->point, ForceMode::Force);
    return true;
}

void WheelCollider::applyWheels(const std::vector<WheelCollider*>& wheels, float dt) {
    // Group the wheels by body, keeping their order.
    std::vector<std::pair<Rigidbody*, std::vector<WheelCollider*>>> groups;
    for (WheelCollider* w : wheels) {
        Rigidbody* rb = w->attachedRigidbody();
        if (!rb || rb->isKinematic()) {
            w->grounded_ = false;
            continue;
        }
        auto g = std::find_if(groups.begin(), groups.end(), [&](const auto& e) { return e.first == rb; });
        if (g == groups.end()) groups.push_back({rb, {w}});
        else g->second.push_back(w);
    }

    for (auto& [rb, group] : groups) {
        std::vector<WheelContact> contacts;
        for (WheelCollider* w : group) {
            const float r = std::max(w->radius, 1e-3f);
            const float inertia = std::max(0.5f * w->mass * r * r, 1e-3f);
            float spin = w->spin_ + w->motorTorque * dt / inertia;
            WheelContact c;
            w->grounded_ = w->probe(*rb, static_cast<int>(group.size()), c);
            if (!w->grounded_) {
                // In the air only the brake slows the spin.
                const float brake = std::max(w->brakeTorque, 0.0f) * dt / inertia;
                w->spin_ = std::abs(spin) <= brake ? 0 : spin - std::copysign(brake, spin);
                continue;
            }
            c.inertia = inertia;
            c.spinStart = spin;
            contacts.push_back(c);
        }
        if (contacts.empty()) continue;

        // The body's velocity at the end of the step before the tyres act: now, plus what is
        // pending (the suspension included), plus gravity.
        const physics::RigidbodyState& st = *rb->state();
        BodyMotion motion{st.body.get(), toVec(st.body->getCenterOfMassPosition()), rb->velocity(), rb->angularVelocity()};
        motion.v += st.pendingVelocity + st.pendingAcceleration * dt;
        if (rb->useGravity()) motion.v += toVec(st.body->getGravity()) * dt;
        motion.w += st.pendingAngular + st.pendingAngularAcceleration * dt;

        // The bump stops first: the tyres' grip follows the load they carry.
        for (int pass = 0; pass < kSolverPasses; ++pass)
            for (WheelContact& c : contacts) {
                if (c.heavy) solveHeavySuspension(c, motion, dt);
                else solveBumpStop(c, motion, dt);
            }
        for (WheelContact& c : contacts) {
            if (c.stop <= 0) continue;
            rb->addForceAtPosition(c.strut * c.stop, c.point, ForceMode::Impulse);
            c.load += c.stop / dt;
            c.wheel->hit_.force = c.load;
        }

        for (WheelContact& c : contacts) {
            const Vec3 pv = motion.pointVelocity(c.point);
            const float r = std::max(c.wheel->radius, 1e-3f);
            const float vf = glm::dot(pv, c.forward), vs = glm::dot(pv, c.side);
            const float floor = std::max(std::abs(vf), kSlipSpeedFloor);
            c.forwardSlip = (c.spinStart * r - vf) / floor;
            c.sideSlip = std::atan2(vs, floor);
        }

        // Each pass, sideways first: every tyre at once pushes its share of the impulse that
        // would stop its own contact sliding. Wheels on one axle see the same sideways speed, so
        // solving them one after another would only have them fight over it. Then forwards,
        // one wheel after another: each wheel's own spin keeps that part mostly to itself.
        const float share = 1.0f / static_cast<float>(contacts.size());
        std::vector<float> across(contacts.size());
        for (int pass = 0; pass < kSolverPasses; ++pass) {
            for (size_t i = 0; i < contacts.size(); ++i) {
                const WheelContact& c = contacts[i];
                const WheelCollider& w = *c.wheel;
                const float vs = glm::dot(motion.pointVelocity(c.point), c.side);
                const float ks = std::max(motion.response(c.point, c.side), 1e-9f);
                const float gripS = w.sidewaysFriction.extremumValue * w.sidewaysFriction.stiffness * c.load * dt;
                float next = c.across - share * vs / ks;
                if (std::abs(next) > gripS) {
                    const float slip = std::max(std::abs(c.sideSlip), w.sidewaysFriction.extremumSlip);
                    next = std::copysign(w.sidewaysFriction.evaluate(slip) * c.load * dt, next);
                }
                across[i] = next;
            }
            for (size_t i = 0; i < contacts.size(); ++i) {
                WheelContact& c = contacts[i];
                motion.apply(c.point, c.side * (across[i] - c.across));
                c.across = across[i];
            }
            for (WheelContact& c : contacts) solveRolling(c, motion, dt);
        }
        for (WheelContact& c : contacts) {
            rb->addForceAtPosition(c.forward * c.along + c.side * c.across, c.point, ForceMode::Impulse);
            c.wheel->spin_ = c.spinEnd;
            c.wheel->hit_.forwardSlip = c.forwardSlip;
            c.wheel->hit_.sidewaysSlip = c.sideSlip;
        }
    }
}

void WheelCollider::afterStep(float dt) { spinAngle_ = wrapDegrees(spinAngle_ + glm::degrees(spin_ * dt)); }

} // namespace rr
