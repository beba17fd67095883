#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "kit/tween/Tween.h"

namespace rr {

template <class T>
class TypeInfo;
class Animator;
class BikeCamera;
class BikeController;
class GameControllerScript;
class RiderAnimation;
class Rigidbody;
class SpeedLinesEffect;
namespace ui {
class Slider;
}

// The flight manager of a flying level (one per scene). Take-off hands the player's bike from
// its physics to this script: the body turns kinematic, the bike controller is switched off,
// the wings unfold and the rider takes the flying pose; the bike climbs by itself for 2 s,
// then the flight controls pitch it, bank and turn it, set its cruising speed and boost it.
// Landing hands it back: it sinks forward and down until its wheels touch, then gravity
// returns. All flight moves the bike's transform directly.
//
// The turn axis is this object's own up axis: keep the manager's object upright.
//
// Besides the flight itself, the manager keeps the bike inside the level: above `ceiling` it
// climbs no more, and outside the box of `boundsSize` round `boundsCenter` it turns back
// towards the middle; a landing never sinks the bike below the ground under it.
class flyingTruck : public Behaviour {
public:
    static void describe(TypeInfo<flyingTruck>& t);

    float translationSpeed = 10;
    float yRotationSpeed = 40;
    float operationSpeed = 5;
    float maxSpeed = 60;
    Ref<GameObject> startFlyButton;
    Ref<GameObject> startLandingButton;
    std::vector<Ref<GameObject>> flyingButtons;
    std::vector<Ref<GameObject>> ridingButtons;
    Ref<GameObject> buttonControls;
    Ref<GameObject> tiltControls;
    Ref<ui::Slider> translationSpeedController;
    Ref<GameObject> explosionCamera;  // template
    Ref<GameObject> particleEffect;   // template
    bool inFlyMode = false;
    bool inLandingMode = false;
    Ref<GameControllerScript> gameManager;
    Ref<GameObject> player;
    Ref<Transform> playerTransform;
    Ref<RiderAnimation> bikeAnimationController;
    Ref<Animator> bikePlayerAnimator;
    Ref<GameObject> flyingObjects;
    bool startXRotation = false;
    bool startZRotation = false;
    int xRotationValue = 0;
    int zRotationValue = 0;
    bool resetXRotation = false;
    bool resetZRotation = false;
    float origTranslationSpeed = 0, origYRotationSpeed = 0, origOperationSpeed = 0, origMaxSpeed = 0;
    bool autoFlight = false;
    bool autoFlightCallOnce = false;
    Ref<BikeCamera> _camera;
    Ref<SpeedLinesEffect> warpSpeed;

    // The level's limits for a flying bike (world space); a zero size leaves it unbounded.
    float ceiling = 120;
    Vec3 boundsCenter{0, 0, 0};
    Vec3 boundsSize{0, 0, 0};

    void awake() override;
    void update() override;

    void startFlying();
    void startLanding();
    void onPointerDownX(int value);
    void onPointerUpX();
    void onPointerDownZ(int value);
    void onPointerUpZ();
    void onBoostInputDown();
    void onBoostInputUp();
    void changeTranslationSpeed();
    void flyModeUI();
    void ridingModeUI();
    void stopFlying();
    void flyingObjectsActivationStatus();
    void initializeDeclarations();
    void cancelAutoFlight();
    void disableWings();
    void disableBoostSound();

    // The bike's parts the flight switches, found on `player`.
    Rigidbody* body() const;
    BikeController* bikeController() const;
    // Whether the bike stands outside the level's walls now (it is turning back).
    bool outsideWalls() const;
    // Took off and has not begun to land.
    bool airborne() const { return airborne_; }

private:
    void setWings(bool on);
    void approach(Transform& t, const Vec3& euler, float dt);
    void keepInside(Transform& t, float dt);
    void sink(Transform& t, float forward, float down);

    bool airborne_ = false;
    tween::Tween boostFade_;  // the boost sound fading out
};

} // namespace rr
