/*
 * Flies the player's bike by moving its transform each frame while its rigidbody is kinematic. The
 * input calls mostly set flags and directions; update() turns these into movement, pitch, bank and
 * turn, and levels the bike after a release. Take-off and landing switch physics, rider pose,
 * wings and on-screen controls over together. initializeDeclarations runs three seconds after
 * awake to find the bike and its parts, and update() does nothing until playerTransform is set.
 * Boost scales the shared speed fields, and its release restores the values saved in awake.
 */
#include "game/vehicle/FlyingTruck.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/Slider.h"
#include "game/camera/BikeCamera.h"
#include "game/common/PrefsKeys.h"
#include "game/play/GameControllerScript.h"
#include "kit/bike/BikeController.h"
#include "kit/bike/RiderAnimation.h"
#include "kit/camera/SpeedLinesEffect.h"
#include "kit/tween/Tween.h"

namespace rr {

namespace {
constexpr float kAutoClimbSeconds = 2;
constexpr float kPitchAngle = 30;
constexpr float kBankAngle = 30;
constexpr float kBoostSoundFade = 2;
// How far above the bike a ground probe starts, and how far it looks down.
constexpr float kProbeLift = 2;
constexpr float kProbeReach = 60;

// Degrees from level of an Euler angle read in 0 ... 360.
float offLevel(float degrees) {
    // The shorter way to 0 counts, so 359 gives min(359, 1) = 1 and one test covers a nose
    // slightly up and slightly down.
    const float d = wrapDegrees(degrees);
    return std::min(d, 360 - d);
}
} // namespace

void flyingTruck::describe(TypeInfo<flyingTruck>& t) {
    t.field("translationSpeed", &flyingTruck::translationSpeed)
        .field("yRotationSpeed", &flyingTruck::yRotationSpeed)
        .field("operationSpeed", &flyingTruck::operationSpeed)
        .field("maxSpeed", &flyingTruck::maxSpeed)
        .field("startFlyButton", &flyingTruck::startFlyButton)
        .field("startLandingButton", &flyingTruck::startLandingButton)
        .field("flyingButtons", &flyingTruck::flyingButtons)
        .field("ridingButtons", &flyingTruck::ridingButtons)
        .field("buttonControls", &flyingTruck::buttonControls)
        .field("tiltControls", &flyingTruck::tiltControls)
        .field("translationSpeedController", &flyingTruck::translationSpeedController)
        .field("explosionCamera", &flyingTruck::explosionCamera)
        .field("particleEffect", &flyingTruck::particleEffect)
        .field("inFlyMode", &flyingTruck::inFlyMode)
        .field("inLandingMode", &flyingTruck::inLandingMode)
        .field("gameManager", &flyingTruck::gameManager)
        .field("player", &flyingTruck::player)
        .field("flyingObjects", &flyingTruck::flyingObjects)
        .field("ceiling", &flyingTruck::ceiling)
        .field("boundsCenter", &flyingTruck::boundsCenter)
        .field("boundsSize", &flyingTruck::boundsSize);
    t.method("startFlying", &flyingTruck::startFlying)
        .method("startLanding", &flyingTruck::startLanding)
        .method("onPointerDownX", &flyingTruck::onPointerDownX)
        .method("onPointerUpX", &flyingTruck::onPointerUpX)
        .method("onPointerDownZ", &flyingTruck::onPointerDownZ)
        .method("onPointerUpZ", &flyingTruck::onPointerUpZ)
        .method("onBoostInputDown", &flyingTruck::onBoostInputDown)
        .method("onBoostInputUp", &flyingTruck::onBoostInputUp)
        .method("changeTranslationSpeed", &flyingTruck::changeTranslationSpeed)
        .method("flyModeUI", &flyingTruck::flyModeUI)
        .method("ridingModeUI", &flyingTruck::ridingModeUI)
        .method("stopFlying", &flyingTruck::stopFlying)
        .method("flyingObjectsActivationStatus", &flyingTruck::flyingObjectsActivationStatus)
        .method("initializeDeclarations", &flyingTruck::initializeDeclarations)
        .method("cancelAutoFlight", &flyingTruck::cancelAutoFlight)
        .method("disableWings", &flyingTruck::disableWings)
        .method("disableBoostSound", &flyingTruck::disableBoostSound);
}

void flyingTruck::awake() {
    if (auto* slider = translationSpeedController.get()) slider->maxValue = maxSpeed;
    invoke(&flyingTruck::initializeDeclarations, 3.0f);
    // Set without a notification because translationSpeed already holds this value; the slider
    // only has to show it.
    if (auto* slider = translationSpeedController.get()) slider->setValueWithoutNotify(translationSpeed);
    // The unboosted values, saved before a boost can scale them; onBoostInputUp puts exactly these
    // back.
    origTranslationSpeed = translationSpeed;
    origYRotationSpeed = yRotationSpeed;
    origOperationSpeed = operationSpeed;
    origMaxSpeed = maxSpeed;
}

// The game manager, player, wing holder and camera are looked up only while empty, so references
// set beforehand win. In a superhero level it stops after finding the game manager, and the bike's
// references stay as they are.
void flyingTruck::initializeDeclarations() {
    World& w = world();
    if (!gameManager) gameManager = Ref<GameControllerScript>(w.findObjectOfType<GameControllerScript>());
    if (gameManager && gameManager->isSuperHeroMode) return;  // the transformation manager wires the bike
    if (!player && gameManager) player = gameManager->playerRef;
    if (player) playerTransform = Ref<Transform>(&player->transform());
    bikeAnimationController = Ref<RiderAnimation>(w.findObjectOfType<RiderAnimation>());
    if (!flyingObjects) flyingObjects = Ref<GameObject>(w.findWithTag("flyingObjects"));
    flyingObjectsActivationStatus();
    if (!_camera) _camera = Ref<BikeCamera>(w.findObjectOfType<BikeCamera>());
    if (bikeAnimationController) bikePlayerAnimator = Ref<Animator>(bikeAnimationController->gameObject().getComponent<Animator>());
    if (_camera) warpSpeed = Ref<SpeedLinesEffect>(_camera->gameObject().getComponentInChildren<SpeedLinesEffect>(true));
}

void flyingTruck::flyingObjectsActivationStatus() {
    // This can only hide the wings. On a flying level they keep their present state, and a missing
    // game manager counts as a level without flying.
    if (!gameManager || !gameManager->isFlyingLevel) setWings(false);
}

void flyingTruck::setWings(bool on) {
    if (!flyingObjects) return;
    Transform& holder = flyingObjects->transform();
    // The first two children of the holder are the wings; further children keep their state, and a
    // holder with fewer is accepted.
    for (int i = 0; i < 2 && i < holder.childCount(); ++i) holder.child(i)->gameObject().setActive(on);
}

Rigidbody* flyingTruck::body() const { return player ? player->getComponent<Rigidbody>() : nullptr; }

BikeController* flyingTruck::bikeController() const {
    return player ? player->getComponentInChildren<BikeController>(true) : nullptr;
}

namespace {
void showObject(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}
void showObjects(const std::vector<Ref<GameObject>>& list, bool on) {
    for (const auto& o : list) showObject(o, on);
}
} // namespace

void flyingTruck::startFlying() {
    Rigidbody* rb = body();
    // No bike yet, or one without wings (a superhero level parks both kinds).
    if (!rb || !flyingObjects) return;
    // A kinematic body is not moved by forces or gravity, so the transform changes in update() are
    // not fought by the physics step. The bike controller goes off with it.
    rb->setIsKinematic(true);
    if (BikeController* bike = bikeController()) bike->setEnabled(false);
    rb->setUseGravity(false);
    inFlyMode = true;
    inLandingMode = false;
    airborne_ = true;

    showObjects(flyingButtons, true);
    showObject(buttonControls, false);
    showObject(tiltControls, false);
    showObject(startFlyButton, false);
    showObject(startLandingButton, true);

    if (flyingObjects)
        if (auto* wings = flyingObjects->getComponent<Animator>()) wings->setBool("startFlying", true);
    setWings(true);
    if (auto* rider = bikeAnimationController.get()) rider->ikEnabled = false;
    if (auto* animator = bikePlayerAnimator.get()) {
        animator->setBool("actionRequired", true);
        animator->setBool("inFlyMode", true);
    }
    if (auto* rider = bikeAnimationController.get()) rider->flyingPose = true;

    // update() reads this pair on its next run and starts the automatic climb. Clearing
    // autoFlightCallOnce lets a second take-off climb again.
    autoFlight = true;
    autoFlightCallOnce = false;
}

void flyingTruck::startLanding() {
    Rigidbody* rb = body();
    if (!rb) return;
    inLandingMode = true;
    // Cleared at the start of the descent, not at touchdown: FlightInput then sends no more flight
    // presses, and update() stops hiding the riding controls shown below.
    airborne_ = false;
    // The controller is on during the descent, when update() asks its grounded() whether the
    // landing has ended.
    if (BikeController* bike = bikeController()) bike->setEnabled(true);
    rb->setIsKinematic(false);  // gravity comes back on ground contact
    inFlyMode = false;
    showObjects(flyingButtons, false);

    // 0 shows the buttons and 1 the tilt controls. Any other stored value changes neither, which
    // after a flight leaves both hidden.
    switch (world().prefs().getInt(keys::kTypeOfControl)) {
    case 0:
        showObject(buttonControls, true);
        showObject(tiltControls, false);
        world().log().write("button controls");
        break;
    case 1:
        showObject(tiltControls, true);
        showObject(buttonControls, false);
        world().log().write("tilt controls");
        break;
    default: break;
    }
    showObject(startFlyButton, true);
    showObject(startLandingButton, false);

    if (flyingObjects)
        if (auto* wings = flyingObjects->getComponent<Animator>()) wings->setBool("startFlying", false);
    if (auto* rider = bikeAnimationController.get()) rider->ikEnabled = true;
    if (auto* animator = bikePlayerAnimator.get()) {
        animator->setBool("actionRequired", false);
        animator->setBool("inFlyMode", false);
    }
    if (auto* rider = bikeAnimationController.get()) rider->flyingPose = false;
    invoke(&flyingTruck::disableWings, 2.0f);
}

void flyingTruck::disableWings() {
    // This comes two seconds after a landing begins. A take-off in between has set inFlyMode
    // again, and the wings must then stay visible.
    if (!inFlyMode) setWings(false);
}

// Takes 0 for climb and 1 for dive; update() moves nothing for other values. Clearing autoFlight
// keeps a climb that has not started yet from overwriting the direction just chosen.
void flyingTruck::onPointerDownX(int value) {
    xRotationValue = value;
    startXRotation = true;
    inFlyMode = true;
    autoFlight = false;
    autoFlightCallOnce = false;
}

// The climb or dive stops at once, but the nose keeps its tilt; update() then eases it to level
// over the next frames.
void flyingTruck::onPointerUpX() {
    startXRotation = false;
    resetXRotation = true;
}

// Takes 1 for left and 0 for right, each with its own bank in update(); other values do not turn
// the bike.
void flyingTruck::onPointerDownZ(int value) {
    zRotationValue = value;
    startZRotation = true;
    inFlyMode = true;
}

void flyingTruck::onPointerUpZ() {
    startZRotation = false;
    resetZRotation = true;
}

// Scheduled by update() when the automatic climb begins, it ends the climb as a released climb
// button would, by levelling the nose.
void flyingTruck::cancelAutoFlight() {
    autoFlight = false;
    autoFlightCallOnce = false;
    startXRotation = false;
    resetXRotation = true;
}

// Stops the forward flight without giving the bike back to physics: the body stays kinematic and
// airborne_ keeps its value, unlike in startLanding.
void flyingTruck::stopFlying() {
    translationSpeed = 0;
    inFlyMode = false;
    showObjects(flyingButtons, false);
}

void flyingTruck::changeTranslationSpeed() {
    if (auto* slider = translationSpeedController.get()) translationSpeed = slider->value();
}

void flyingTruck::flyModeUI() {
    showObjects(flyingButtons, true);
    showObjects(ridingButtons, false);
}

void flyingTruck::ridingModeUI() {
    showObjects(flyingButtons, false);
    showObjects(ridingButtons, true);
}

// The fields are scaled in place, so each press needs its release before the next one: a speed of
// 10 becomes 40, and a second press would make it 160. FlightInput keeps to this by sending only
// changes.
void flyingTruck::onBoostInputDown() {
    translationSpeed *= 4;
    yRotationSpeed *= 2;
    operationSpeed *= 2;
    maxSpeed *= 4;
    if (auto* lines = warpSpeed.get()) {
        lines->engage();
        // A fade still running from the last boost would pull the volume down again, so it ends
        // before the volume is set to full.
        boostFade_.kill();
        if (auto* sound = lines->gameObject().getComponent<AudioSource>()) {
            sound->setVolume(1);
            sound->play();
        }
    }
}

void flyingTruck::onBoostInputUp() {
    translationSpeed = origTranslationSpeed;
    yRotationSpeed = origYRotationSpeed;
    operationSpeed = origOperationSpeed;
    maxSpeed = origMaxSpeed;
    if (auto* lines = warpSpeed.get()) {
        lines->disengage();
        if (auto* sound = lines->gameObject().getComponent<AudioSource>()) {
            // The callbacks run on later frames, when the sound or this manager may be gone, so
            // they hold references and test them before use.
            Ref<AudioSource> src(sound);
            Ref<flyingTruck> self(this);
            boostFade_ =
                tween::to(
                    world(), [src] { return src ? src->volume() : 0.0f; },
                    [src](float v) {
                        if (src) src->setVolume(v);
                    },
                    0.0f, kBoostSoundFade)
                    .link(*sound)
                    .onComplete([self] {
                        if (self) self->disableBoostSound();
                    });
        }
    }
}

void flyingTruck::disableBoostSound() {
    if (auto* lines = warpSpeed.get())
        if (auto* sound = lines->gameObject().getComponent<AudioSource>()) sound->stop();
}

// Covers a share dt of the remaining rotation each call, so the motion slows down near the target:
// at dt 0.02 a gap of 30 degrees shrinks to about 29.4. It comes close without quite arriving,
// which is why the levelling in update() finishes with a threshold. The clamp keeps a frame longer
// than a second from overshooting.
void flyingTruck::approach(Transform& t, const Vec3& euler, float dt) {
    const Quat from = t.rotation();
    Quat to = fromEuler(euler);
    if (glm::dot(from, to) < 0) to = -to;  // the short way round
    t.setRotation(glm::normalize(glm::lerp(from, to, std::clamp(dt, 0.0f, 1.0f))));
}

// Tests the horizontal position only; height is the ceiling's matter. boundsSize is the full
// width, so 200 round a centre of 0 allows -100 to 100. A width of zero or less on either axis
// removes the walls on both.
bool flyingTruck::outsideWalls() const {
    if (!playerTransform || boundsSize.x <= 0 || boundsSize.z <= 0) return false;
    const Vec3 off = playerTransform->position() - boundsCenter;
    return std::abs(off.x) > boundsSize.x / 2 || std::abs(off.z) > boundsSize.z / 2;
}

void flyingTruck::keepInside(Transform& t, float dt) {
    Vec3 p = t.position();
    // The ceiling is a hard stop on the position, while the walls below only steer, so a bike may
    // be outside them for a while as it turns.
    if (p.y > ceiling) t.setPosition({p.x, ceiling, p.z});
    if (!outsideWalls()) return;
    // Turn the nose towards the middle of the level, about world up, at twice the turn rate.
    Vec3 home = boundsCenter - p;
    Vec3 fwd = t.forward();
    // With the height removed only the headings are compared. A nose pointing straight up or down
    // leaves no heading, and normalizing a zero vector would give invalid numbers, hence the
    // length test.
    home.y = fwd.y = 0;
    if (glm::length(home) < 1e-3f || glm::length(fwd) < 1e-3f) return;
    const float side = glm::cross(glm::normalize(fwd), glm::normalize(home)).y;  // + : home lies to the right
    const float facing = glm::dot(glm::normalize(fwd), glm::normalize(home));
    // 0.97 is the cosine of about 14 degrees. A nose that close to the way home flies on, so the
    // bike does not jitter left and right round the exact heading.
    if (facing > 0.97f) return;
    // A nose pointing exactly away from home gives a side of 0 and still turns, to the right,
    // instead of flying on outwards. With a turn rate of 40 this is 80 degrees a second.
    t.rotateAround(t.position(), axis::up, (side >= 0 ? 1.0f : -1.0f) * 2 * yRotationSpeed * dt);
}

// Moves the bike forward and down, but never below the ground under it.
void flyingTruck::sink(Transform& t, float forward, float down) {
    t.translate(axis::forward * forward);
    const Vec3 before = t.position();
    t.translate(-axis::up * down);
    const PhysicsWorld* physics = world().module<PhysicsWorld>();
    if (!physics) return;
    Rigidbody* rb = body();
    // The probe starts above the height held before the descent, so a long step that ends under
    // the surface still meets it from above.
    const Vec3 origin = before + Vec3(0, kProbeLift, 0);
    for (const RaycastHit& hit : physics->raycastAll(origin, -axis::up, kProbeLift + kProbeReach)) {
        // The bike's own colliders can lie under the probe and would otherwise be taken for the
        // ground.
        if (hit.collider && rb && hit.collider->attachedRigidbody() == rb) continue;
        const Vec3 now = t.position();
        if (now.y < hit.point.y) t.setPosition({now.x, hit.point.y, now.z});
        // The first hit that is not the bike decides, which relies on raycastAll listing its hits
        // from near to far.
        break;
    }
}

void flyingTruck::update() {
    Transform* t = playerTransform.get();
    if (!t) return;
    const float dt = world().time().deltaTime;

    if (startXRotation) {
        const Vec3 e = t->eulerAngles();
        if (xRotationValue == 0) {
            // A climb adds forward speed to the cruise applied further down: with the defaults, 5
            // + 10 = 15 units a second. A dive passes 0 to sink() and gets the cruise alone.
            t->translate(axis::up * (operationSpeed * dt));
            t->translate(axis::forward * (operationSpeed * dt));
            approach(*t, {-kPitchAngle, e.y, e.z}, dt);
        } else if (xRotationValue == 1) {
            // The dive goes through sink() because a kinematic body is not stopped by the ground;
            // a plain translate would carry it through.
            sink(*t, 0, operationSpeed * dt);
            approach(*t, {kPitchAngle, e.y, e.z}, dt);
        }
    }
    if (startZRotation) {
        const Vec3 e = t->eulerAngles();
        const Vec3 turnAxis = transform().up();
        if (zRotationValue == 1) {
            // The bank eases towards a fixed angle and stays there, while the heading below goes
            // on turning for as long as the button is held.
            approach(*t, {e.x, e.y, kBankAngle}, dt);
            t->rotateAround(t->position(), -turnAxis, yRotationSpeed * dt);
        } else if (zRotationValue == 0) {
            approach(*t, {e.x, e.y, -kBankAngle}, dt);
            t->rotateAround(t->position(), turnAxis, yRotationSpeed * dt);
        }
    }
    if (inFlyMode) t->translate(axis::forward * (translationSpeed * dt));
    if (inLandingMode) {
        BikeController* bike = bikeController();
        // Touchdown ends the landing. The early return skips this frame's levelling, but the reset
        // flags stay set and it goes on in the next frame.
        if (bike && bike->grounded()) {
            if (Rigidbody* rb = body()) rb->setUseGravity(true);
            inLandingMode = false;
            return;
        }
        // The descent keeps a third of the cruising speed and falls at twice the climb rate: with
        // the defaults, about 3.3 forward and 10 down a second.
        sink(*t, translationSpeed * dt / 3, operationSpeed * dt * 2);
    }
    if (resetXRotation) {
        const Vec3 e = t->eulerAngles();
        approach(*t, {0, e.y, e.z}, dt);
        // Levelled within a degree either side (a nose coming down from a climb reads 359.x),
        // then set level, so the bike flies on straight rather than a degree up or down.
        if (const Vec3 now = t->eulerAngles(); offLevel(now.x) < 1) {
            t->setEulerAngles({0, now.y, now.z});
            resetXRotation = false;
        }
    }
    if (resetZRotation) {
        const Vec3 e = t->eulerAngles();
        approach(*t, {e.x, e.y, 0}, dt);
        if (const Vec3 now = t->eulerAngles(); offLevel(now.z) < 1) {
            t->setEulerAngles({now.x, now.y, 0});
            resetZRotation = false;
        }
    }
    // Acts as a climb button held by the script. autoFlightCallOnce is set here so that the start
    // and its scheduled end happen once per take-off, not every frame.
    if (autoFlight && !autoFlightCallOnce) {
        xRotationValue = 0;
        autoFlightCallOnce = true;
        startXRotation = true;
        inFlyMode = true;
        invoke(&flyingTruck::cancelAutoFlight, kAutoClimbSeconds);
    }
    // Runs after the frame's movement, so the limits apply to the position the bike ends up with.
    // A plain descent is left out; sink() guards its height.
    if (inFlyMode || startXRotation || startZRotation) keepInside(*t, dt);
    // Resuming from the pause shows the riding controls again; in the air they stay hidden.
    if (airborne_) {
        showObject(buttonControls, false);
        showObject(tiltControls, false);
    }
}

} // namespace rr
