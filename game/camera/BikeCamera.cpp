#include "game/camera/BikeCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DrawnPose.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/common/GameModes.h"
#include "game/common/PrefsKeys.h"
#include "kit/bike/BikeController.h"
#include "kit/camera/VirtualCamera.h"
#include "kit/input/VirtualInput.h"

namespace rr {

namespace {
constexpr float kBaseFieldOfView = 60;
constexpr float kMaxFieldOfView = 90;
constexpr float kFixedViewTurnRate = 5;  // 1/s, how fast the camera turns to a fixed view
constexpr float kLeadEaseTime = 0.5f;  // seconds for the lead and pull-back to move most of the way
constexpr float kMinSmoothTime = 1e-4f;  // a zero smooth time would divide by zero

// Normalised linear interpolation along the shorter arc.
Quat nlerp(const Quat& from, Quat to, float t) {
    if (glm::dot(from, to) < 0) to = -to;
    return glm::normalize(from * (1 - t) + to * t);
}

// The angle from `from` to `to` in -180 ... 180 degrees.
float deltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}
} // namespace

BikeCamera::Shared& BikeCamera::shared(World& world) { return world.classWide<Shared>(); }

void BikeCamera::start() { modeSelected = world().prefs().getInt(keys::kMode); }

void BikeCamera::update() {
    // The on-screen button, and on a desk the V key or the pad's Y: one press, one view on.
    const Input* in = world().module<Input>();
    const bool desk = in && (in->getKeyDown(Key::V) || in->getGamepadButtonDown(GamepadButton::Y));
    if (VirtualInput::getButtonDown(world(), "changeCameraKey") || desk) CameraSwitch();
    if (!isGlider && modeSelected <= mode::kExpert) followSpeedWithView();
    ChangeCam();
}

void BikeCamera::followSpeedWithView() {
    auto* vcam = gameObject().getComponent<VirtualCamera>();
    BikeController* bike = target ? target->gameObject().getComponent<BikeController>() : nullptr;
    if (!vcam || !bike) return;
    vcam->fieldOfView = std::clamp(bike->speedKmh() / 10 + kBaseFieldOfView, kBaseFieldOfView, kMaxFieldOfView);
}

void BikeCamera::CameraSwitch() {
    ++Switch;
    if (Switch > static_cast<int>(cameraSwitchView.size())) Switch = 0;
}

void BikeCamera::ChangeCameratoSideView() { Switch = 1; }

void BikeCamera::ChangeCameraToDriveView() { Switch = 0; }

void BikeCamera::ChangeTarget(GameObject* _target) {
    if (!_target) return;
    target = Ref<Transform>(&_target->transform());
    isGlider = true;
    distance = 8;
    height = 0.5f;
    Angle = 20;
}

void BikeCamera::ChangeCam() {
    if (Switch >= 1) fixedView();
    else chaseView();
}

void BikeCamera::fixedView() {
    shared(world()).HudFlag = Switch == 2;
    const auto index = static_cast<size_t>(Switch - 1);
    // A view the scene left empty (or an index set past the list) keeps the camera where it is.
    if (index >= cameraSwitchView.size() || !cameraSwitchView[index]) return;
    // Where the view is drawn, on a bike drawn between its physics steps.
    const Pose view = drawnPose(*cameraSwitchView[index]);
    const float t = std::min(1.0f, kFixedViewTurnRate * world().time().deltaTime);
    transform().setPositionAndRotation(view.position, nlerp(transform().rotation(), view.rotation, t));
}

void BikeCamera::chaseView() {
    shared(world()).HudFlag = false;
    if (!target) return;
    const float dt = world().time().deltaTime;
    // The target as drawn, so the view never jitters against the bike between physics steps.
    const Pose drawn = drawnPose(*target);
    const float yaw = smoothYaw(transform().eulerAngles().y, toEuler(drawn.rotation).y, dt);
    if (!isInFlip && !isGlider) transform().setRotation(fromEuler({Angle, yaw, 0}));
    followBike(dt);
    const Vec3 back = transform().rotation() * Vec3(0, 0, -1);
    const Vec3 heading = fromEuler({0, yaw, 0}) * axis::forward;
    // Above the bike as the ground under it has it: round a loop, inside the loop.
    const BikeController* bike = target->gameObject().getComponent<BikeController>();
    const Vec3 up = bike && !isGlider ? bike->groundUp() : axis::up;
    const Vec3 pivot = drawn.position + up * height + heading * ahead_;
    const float reach = AdjustLineOfSight(pivot, back);
    // A wall in the way keeps the camera in front of it; in the open it may stand further back.
    transform().setPosition(pivot + back * (reach < distance ? reach : reach + pullBack_));
}

void BikeCamera::followBike(float dt) {
    const BikeController* bike = target->gameObject().getComponent<BikeController>();
    const float kmh = bike && !isGlider ? bike->groundSpeedKmh() : 0;
    const bool flying = bike && !isGlider && bike->frontWheel && bike->rearWheel && !bike->grounded();
    // In the air (and through a flip, whose rotation the view holds) the pivot comes back over
    // the bike itself: a lead over the road ahead would aim past the bike as it rises and turns,
    // and it would sink out of the bottom of the frame.
    const bool aloft = flying || (isInFlip && !isGlider);
    const float ease = 1 - std::exp(-std::max(0.0f, dt) / kLeadEaseTime);
    const float lead = aloft ? 0.0f : lookAhead * std::clamp(kmh / 100, 0.0f, 1.0f);
    ahead_ += (lead - ahead_) * ease;
    pullBack_ += ((flying ? airPullBack : 0.0f) - pullBack_) * ease;
}

// A critically damped smoothing of the yaw towards `goal` the shorter way round; yVelocity
// carries its angular velocity from frame to frame.
float BikeCamera::smoothYaw(float current, float goal, float dt) {
    goal = current + deltaAngle(current, goal);
    const float omega = 2 / std::max(kMinSmoothTime, smooth);
    const float x = omega * dt;
    const float k = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float e = current - goal;
    const float t = (yVelocity + omega * e) * dt;
    yVelocity = (yVelocity - omega * t) * k;
    float yaw = goal + (e + t) * k;
    if ((goal - current > 0) == (yaw > goal)) {
        yaw = goal;
        yVelocity = 0;
    }
    return yaw;
}

float BikeCamera::AdjustLineOfSight(const Vec3& point, const Vec3& direction) {
    if (ignoreChangeDisWithCollision) return distance;
    const PhysicsWorld* physics = world().module<PhysicsWorld>();
    if (!physics || lineOfSightMask == 0 || distance <= 0) return distance;
    const auto hit = physics->raycast(point, direction, distance, static_cast<uint32_t>(lineOfSightMask));
    return hit ? hit->distance : distance;
}

} // namespace rr
