#include "kit/bike/BikeController.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/TypeInfo.h"
#include "kit/bike/BikeCodecs.h"
#include "kit/bike/RiderAnimation.h"

namespace rr {

namespace {

constexpr float kPi = 3.14159265358979f;
// The balance stiffens with how many times its weight the ground curving up under it presses the
// bike, to at most kMaxPress times, as averaged over kPressHold seconds.
constexpr float kMaxPress = 10;
constexpr float kPressHold = 0.2f;
constexpr float kSameSurface = 0.9f;  // cosine: normals within 25 degrees
// Degrees from the world's upright past which a bike rides a wall or a loop rather than a ramp:
// only there the balance stiffens with the press.
constexpr float kClimbTilt = 45;

using bike::finiteOr;
float unit(float v) { return std::clamp(finiteOr(v, 0), 0.0f, 1.0f); }
float signedUnit(float v) { return std::clamp(finiteOr(v, 0), -1.0f, 1.0f); }
bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The most torque the wheel's tyre can pass to the ground: its peak grip times the load it
// carries, at its radius; half of it once the tyre has broken away (beyond the curve's peak
// slip, in the direction `sign` of the torque), so a spinning or locking wheel comes back into
// grip. None in the air.
float gripTorque(const WheelCollider& w, const WheelFrictionCurve& curve, float sign) {
    WheelHit hit;
    if (!w.getGroundHit(hit)) return 0;
    const float peak = std::max(0.0f, curve.extremumValue * curve.stiffness * hit.force * w.radius);
    return hit.forwardSlip * sign > curve.extremumSlip ? peak * 0.5f : peak;
}

// Turns `value` towards `target` by at most `step`.
float approach(float value, float target, float step) {
    if (value < target) return std::min(value + step, target);
    return std::max(value - step, target);
}

} // namespace

void BikeController::describe(TypeInfo<BikeController>& t) {
    t.field("frontWheel", &BikeController::frontWheel)
        .field("rearWheel", &BikeController::rearWheel)
        .field("gearbox", &BikeController::gearbox)
        .field("maxBrakeTorque", &BikeController::maxBrakeTorque)
        .field("frontBrakeShare", &BikeController::frontBrakeShare)
        .field("coastBrakeTorque", &BikeController::coastBrakeTorque)
        .field("steerLock", &BikeController::steerLock)
        .field("highSpeedSteerLock", &BikeController::highSpeedSteerLock)
        .field("steerFadeSpeed", &BikeController::steerFadeSpeed)
        .field("steerSpeed", &BikeController::steerSpeed)
        .field("leanLeadSpeed", &BikeController::leanLeadSpeed)
        .field("maxLeanAngle", &BikeController::maxLeanAngle)
        .field("leanStiffness", &BikeController::leanStiffness)
        .field("leanDamping", &BikeController::leanDamping)
        .field("maxRollAcceleration", &BikeController::maxRollAcceleration)
        .field("groundPitchAcceleration", &BikeController::groundPitchAcceleration)
        .field("airPitchRate", &BikeController::airPitchRate)
        .field("airPitchResponse", &BikeController::airPitchResponse)
        .field("crashTiltAngle", &BikeController::crashTiltAngle)
        .field("crashTiltTime", &BikeController::crashTiltTime)
        .field("crashImpactSpeed", &BikeController::crashImpactSpeed)
        .field("unstickAfter", &BikeController::unstickAfter)
        .field("gripStiffness", &BikeController::gripStiffness)
        .field("steeringMode", &BikeController::steeringMode)
        .field("active", &BikeController::active)
        .field("shiftEffectLeft", &BikeController::shiftEffectLeft)
        .field("shiftEffectRight", &BikeController::shiftEffectRight)
        .field("frontWheelVisual", &BikeController::frontWheelVisual)
        .field("rearWheelVisual", &BikeController::rearWheelVisual)
        .field("engineSound", &BikeController::engineSound)
        .field("idlePitch", &BikeController::idlePitch)
        .field("redlinePitch", &BikeController::redlinePitch);
    t.method("setGrip", &BikeController::setGrip)
        .method("recover", &BikeController::recover)
        .method("playShiftEffects", &BikeController::playShiftEffects);
    t.property("speedKmh", &BikeController::speedKmh)
        .property("engineRpm", &BikeController::engineRpm)
        .property("currentGear", &BikeController::currentGear)
        .property("grounded", &BikeController::grounded)
        .property("crashed", &BikeController::crashed);
}

// ---- set-up --------------------------------------------------------------------------------

Rigidbody* BikeController::body() const { return gameObject().getComponent<Rigidbody>(); }

void BikeController::findWheels() {
    if (frontWheel && rearWheel) return;
    std::vector<WheelCollider*> wheels = gameObject().getComponentsInChildren<WheelCollider>(true);
    if (wheels.size() < 2) {
        if (!reportedWheels_)
            world().log().write("BikeController on " + gameObject().name() +
                                " needs two WheelColliders among its children");
        reportedWheels_ = true;
        return;
    }
    // Front is the one furthest along the bike's forward axis.
    auto along = [&](WheelCollider* w) { return transform().inverseTransformPoint(w->transform().position()).z; };
    auto [back, front] = std::minmax_element(wheels.begin(), wheels.end(),
                                             [&](WheelCollider* a, WheelCollider* b) { return along(a) < along(b); });
    if (!frontWheel) frontWheel = *front;
    if (!rearWheel) rearWheel = *back;
}

void BikeController::awake() {
    findWheels();
    gearboxState_.reset(gearbox);
}

void BikeController::onEnable() {
    findWheels();
    applyGrip();
    if (AudioSource* s = engineSound.get()) {
        if (s->clip().empty()) s->setClip("engine");
        s->setLoop(true);
        if (!s->isPlaying()) s->play();
    }
}

void BikeController::onDisable() { releaseWheels(); }

void BikeController::releaseWheels() {
    for (WheelCollider* w : {frontWheel.get(), rearWheel.get()})
        if (w) {
            w->motorTorque = 0;
            w->brakeTorque = 0;
        }
}

void BikeController::setGrip(float stiffness) {
    if (!std::isfinite(stiffness)) return;
    gripStiffness = std::clamp(stiffness, 0.0f, 100.0f);
    applyGrip();
}

void BikeController::applyGrip() {
    for (WheelCollider* w : {frontWheel.get(), rearWheel.get()})
        if (w) {
            w->forwardFriction.stiffness = gripStiffness;
            w->sidewaysFriction.stiffness = gripStiffness;
        }
}

void BikeController::recover() {
    crash_.reset();
    gearboxState_.reset(gearbox);
    steer_ = 0;
    leanTarget_ = 0;
    stuckFor_ = 0;
    uprightFor_ = 0;
    pressed_ = 0;
    putBack_ = true;
}

void BikeController::playShiftEffects() {
    for (ParticleSystem* p : {shiftEffectLeft.get(), shiftEffectRight.get()})
        if (p) p->play();
}

// ---- readings ------------------------------------------------------------------------------

float BikeController::forwardSpeed() const {
    const Rigidbody* rb = body();
    if (!rb) return 0;
    return finiteOr(glm::dot(rb->velocity(), transform().forward()), 0);
}

float BikeController::speedKmh() const { return speed_; }

float BikeController::groundSpeedKmh() const {
    const Rigidbody* rb = body();
    if (!rb) return 0;
    const Vec3 normal = groundUp();
    const Vec3 v = rb->velocity();
    return finiteOr(glm::length(v - normal * glm::dot(v, normal)) * 3.6f, 0);
}

void BikeController::setSpeedKmh(float kmh) {
    if (!std::isfinite(kmh)) return;
    speed_ = std::abs(kmh);
    world().classWide<Shared>().speed = speed_;
    Rigidbody* rb = body();
    if (!rb) return;
    const Vec3 f = transform().forward();
    const Vec3 v = rb->velocity();
    rb->setVelocity(v - f * glm::dot(v, f) + f * (kmh / 3.6f));
}

bool BikeController::grounded() const {
    return (frontWheel && frontWheel->isGrounded()) || (rearWheel && rearWheel->isGrounded());
}

float BikeController::leanAngle() const { return bike::leanAngle(transform().rotation(), groundUp()); }

Vec3 BikeController::groundUp() const {
    Vec3 sum{0, 0, 0};
    WheelHit hit;
    for (WheelCollider* w : {frontWheel.get(), rearWheel.get()})
        if (w && w->getGroundHit(hit) && finite(hit.normal)) sum += hit.normal;
    const float len = glm::length(sum);
    return len > 1e-3f ? sum / len : axis::up;
}

// ---- each step -----------------------------------------------------------------------------

void BikeController::fixedUpdate() {
    Rigidbody* rb = body();
    findWheels();
    const float dt = world().time().deltaTime;
    if (rb && !rb->isKinematic() && frontWheel && rearWheel && dt > 0) {
        if (!active) {
            releaseWheels();
            stuckFor_ = 0;
        } else {
            watchForCrash(*rb, dt);
            if (crashed()) {
                frontWheel->motorTorque = rearWheel->motorTorque = 0;
                frontWheel->brakeTorque = rearWheel->brakeTorque = 0.2f * maxBrakeTorque;
            } else {
                drive(dt);
                balance(*rb, dt);
                pitch(*rb);
                unstick(*rb, dt);
            }
        }
    }
    chassisTouching_ = false;
    putBack_ = false;
    speed_ = std::abs(forwardSpeed()) * 3.6f;
    Shared& shared = world().classWide<Shared>();
    shared.speed = speed_;
    shared.engineRpm = engineRpm();
}

void BikeController::drive(float dt) {
    const float throttle = unit(input.throttle);
    const float brake = unit(input.brake);
    const float vf = forwardSpeed();
    const float radius = std::max(rearWheel->radius, 0.05f);
    const float wheelRpm = vf / (2 * kPi * radius) * 60;
    if (gearboxState_.update(gearbox, wheelRpm, throttle, input.reverse, dt) == Gearbox::Shift::Up) playShiftEffects();

    // Asking for reverse while still rolling forwards brakes first, and so does the throttle
    // while still backing up: the gearbox leaves reverse only from (nearly) standing, and till
    // then the throttle would drive the bike on backwards.
    const bool against = (input.reverse && currentGear() > 0) || (!input.reverse && throttle > 0 && currentGear() < 0);
    // Traction control and anti-lock: no wheel gets more torque than its tyre can hold, so the
    // rear does not spin up and neither wheel locks (a locked wheel has no grip sideways).
    const float drive = against ? 0 : finiteOr(gearboxState_.wheelTorque(gearbox, throttle, vf), 0);
    const float driveGrip = gripTorque(*rearWheel, rearWheel->forwardFriction, drive >= 0 ? 1.0f : -1.0f);
    rearWheel->motorTorque = std::clamp(drive, -driveGrip, driveGrip);
    // A brake works against the rolling, whose slip is then negative.
    const float rolling = vf >= 0 ? -1.0f : 1.0f;
    const float braking = std::max(brake, against ? throttle : 0.0f) * std::max(0.0f, maxBrakeTorque);
    const float share = unit(frontBrakeShare);
    float front = std::min(braking * share, gripTorque(*frontWheel, frontWheel->forwardFriction, rolling));
    float rear = std::min(braking * (1 - share), gripTorque(*rearWheel, rearWheel->forwardFriction, rolling));
    if (throttle <= 0 && braking <= 0) front = rear = std::max(0.0f, coastBrakeTorque);
    frontWheel->brakeTorque = front;
    rearWheel->brakeTorque = rear;

    steer(dt);
}

float BikeController::wheelbase() const {
    const Vec3 between = frontWheel->transform().position() - rearWheel->transform().position();
    return std::max(0.3f, std::abs(glm::dot(between, transform().forward())));
}

void BikeController::steer(float dt) {
    const float v = forwardSpeed(), base = wheelbase();
    const float lock = bike::steeringLock(speed_, steerLock, highSpeedSteerLock, steerFadeSpeed);
    const float ask = signedUnit(input.steer);
    // Slowly the bars turn as asked and the bike leans as that turn needs; at speed the rider
    // leans as asked and the bars turn as that lean needs, so the tyres' pull always matches the
    // lean and never tips the bike out of its turn.
    const float lead = std::clamp((speed_ - 5) / std::max(1.0f, leanLeadSpeed - 5), 0.0f, 1.0f);
    const float slowLean = bike::balancingLean(v, ask * lock, base, maxLeanAngle);
    leanTarget_ = finiteOr(slowLean + (ask * maxLeanAngle - slowLean) * lead, 0);
    const float leadSteer = bike::balancingSteer(v, leanAngle(), base, lock);
    const float wanted = ask * lock + (leadSteer - ask * lock) * lead;
    steer_ = approach(steer_, finiteOr(wanted, 0), std::max(0.0f, steerSpeed) * dt);
    steer_ = std::clamp(finiteOr(steer_, 0), -std::abs(steerLock), std::abs(steerLock));
    frontWheel->steerAngle = steer_;
}

void BikeController::balance(Rigidbody& rb, float dt) {
    const Quat rot = transform().rotation();
    const float lean = leanAngle();
    if (std::abs(lean) > 80) return;  // lying down, not leaning: leave it be
    const Vec3 forward = rot * axis::forward;
    // On the ground the tyres hold the contact line, so the bike rolls about it, not about its
    // centre of mass: the torque must turn the body's mass at its height above the ground too.
    float height = 0;
    WheelHit hit, front, rear;
    int hits = 0;
    for (WheelCollider* w : {frontWheel.get(), rearWheel.get()})
        if (w->getGroundHit(hit)) {
            height += glm::dot(rb.worldCenterOfMass() - hit.point, transform().up());
            ++hits;
        }
    if (hits > 0) height = std::max(0.0f, height / static_cast<float>(hits));
    // Upright turns with the ground under the wheels: where it twists along the way (a loop
    // that carries the bike sideways, into or out of a banked turn) the bike must roll with it,
    // and only its roll past that is damped. Where it curves up under the bike (round a loop)
    // it presses the bike several times its weight; a lean topples the bike as hard, and holding
    // it up takes as much more of a hand. Level ground does not curve under a bike, whatever
    // its turns; a bump or a ramp's foot passes before it counts.
    float groundRoll = 0, curving = 0;
    if (frontWheel->getGroundHit(front) && rearWheel->getGroundHit(rear)) {
        const float apart = glm::dot(front.point - rear.point, forward);
        if (apart > 0.1f) {
            const Vec3 bend = glm::cross(rear.normal, front.normal) / apart;  // per metre ridden
            const float v = forwardSpeed();
            groundRoll = glm::dot(bend, forward) * v;
            // Wheels on faces far apart in angle stand on an edge or a step, not on a curve.
            if (glm::dot(rear.normal, front.normal) > kSameSurface) curving = -glm::dot(bend, transform().right()) * v * v;
        }
    }
    const float g = glm::length(rb.physics() ? rb.physics()->gravity() : Vec3(0, -9.81f, 0));
    const bool climbing = bike::tiltAngle(rot) > kClimbTilt;
    const float now = climbing ? std::clamp(finiteOr(curving / std::max(g, 1e-3f), 0), 0.0f, kMaxPress - 1) : 0.0f;
    pressed_ += (now - pressed_) * std::min(1.0f, dt / kPressHold);
    const float pressed = 1 + std::clamp(pressed_, 0.0f, kMaxPress - 1);
    const float target = leanTarget_;
    const float rollRate = glm::dot(rb.angularVelocity(), forward) - finiteOr(groundRoll, 0);
    // A positive turn about the forward axis swings the top to the left, so too much lean to the
    // right asks for a positive one.
    float alpha = pressed * leanStiffness * glm::radians(lean - target) - std::sqrt(pressed) * leanDamping * rollRate;
    alpha = std::clamp(finiteOr(alpha, 0), -pressed * maxRollAcceleration, pressed * maxRollAcceleration);
    constexpr float kRollGyration = 0.05f;  // m², the chassis's own roll inertia per kilogram
    const float inertia = rb.mass() * (kRollGyration + height * height);
    const Vec3 torque = forward * (alpha * inertia);
    if (finite(torque)) rb.addTorque(torque, ForceMode::Force);
}

void BikeController::pitch(Rigidbody& rb) {
    const Vec3 right = transform().right();
    const float lean = signedUnit(input.lean);
    // A positive turn about the right axis dips the nose: leaning forward.
    float alpha = grounded() ? lean * groundPitchAcceleration
                             : airPitchResponse * (lean * airPitchRate - glm::dot(rb.angularVelocity(), right));
    alpha = finiteOr(alpha, 0);
    if (alpha != 0) rb.addTorque(right * alpha, ForceMode::Acceleration);
}

void BikeController::watchForCrash(Rigidbody& rb, float dt) {
    crash_.tiltLimit = crashTiltAngle;
    crash_.tiltTime = crashTiltTime;
    crash_.impactSpeed = crashImpactSpeed;
    // Tilted from the ground it rides on: round a loop the bike stands on its wheels however
    // it is turned in the world.
    const float tilt = bike::tiltAngle(transform().rotation(), groundUp());
    if (!crashed()) {
        crash_.step(tilt, grounded() || chassisTouching_, dt);
        return;
    }
    // Put back on both wheels and standing (a reset did it): ride on.
    const bool standing = tilt < 25 && frontWheel->isGrounded() && rearWheel->isGrounded() &&
                          glm::length(rb.velocity()) < 1;
    uprightFor_ = standing ? uprightFor_ + dt : 0;
    if (uprightFor_ >= 1) recover();
}

void BikeController::unstick(Rigidbody& rb, float dt) {
    const bool trying = unit(input.throttle) > 0.5f && std::abs(forwardSpeed()) < 0.5f;
    stuckFor_ = trying ? stuckFor_ + dt : 0;
    if (stuckFor_ < unstickAfter) return;
    stuckFor_ = 0;
    // A small hop the way the gear drives, enough to get over a ledge or off a crest.
    const float way = currentGear() < 0 ? -1.0f : 1.0f;
    const Vec3 nudge = transform().forward() * (2.0f * way) + transform().up() * 1.5f;
    if (finite(nudge)) rb.addForce(nudge, ForceMode::VelocityChange);
}

bool BikeController::noteContact(const Collision& collision) {
    if (putBack_) return false;
    if (collision.gameObject && collision.gameObject->getComponentInParent<RiderAnimation>()) return false;
    chassisTouching_ = true;
    return true;
}

void BikeController::onCollisionEnter(const Collision& collision) {
    if (!noteContact(collision) || !active || !isActiveAndEnabled() || collision.contacts.empty()) return;
    const Vec3 n = collision.contacts.front().normal;
    const float approachSpeed = glm::dot(collision.relativeVelocity, n);
    crash_.knock(n, transform().up(), approachSpeed);
}

void BikeController::onCollisionStay(const Collision& collision) { noteContact(collision); }

void BikeController::update() {
    for (auto [wheel, visual] : {std::pair{frontWheel.get(), frontWheelVisual.get()},
                                 std::pair{rearWheel.get(), rearWheelVisual.get()}})
        if (wheel && visual) {
            Vec3 p;
            Quat q;
            wheel->getWorldPose(p, q);
            if (finite(p)) visual->setPositionAndRotation(p, q);
        }
    AudioSource* s = engineSound.get();
    if (!s) return;
    const float span = std::max(1.0f, gearbox.redlineRpm - gearbox.idleRpm);
    const float x = std::clamp((engineRpm() - gearbox.idleRpm) / span, 0.0f, 1.0f);
    s->setPitch(finiteOr(idlePitch + (redlinePitch - idlePitch) * x, 1));
}

} // namespace rr
