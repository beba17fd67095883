#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace rr {

template <class T>
class TypeInfo;
class Animator;
class BikeCamera;
class GameControllerScript;
class RiderAnimation;

// A stunt trigger: the rider strikes a pose (a stunt group and a stunt within it, fixed or
// drawn at random) with the hands and feet off the bars and pegs for 3 s, and the chase camera
// may rise and pull back for the stunt, then fall back at twice the rate to where it was.
class characterAnimation : public Behaviour {
public:
    static void describe(TypeInfo<characterAnimation>& t);

    std::string tagToDetect = "Player";
    int actionStateNumber = 0;
    bool selectRandomAction = false;
    int maxStates = 0;
    int animationNumber = 0;
    bool selectRandomAnimation = false;
    int maxAnimations = 0;
    bool isChangeCameraPosition = false;
    float cameraChangeSpeed = 0.2f;  // units a second
    float cameraHeight = 4;
    float cameraDistance = 6;        // only logged: the distance grows with the height
    float transitionTime = 2;        // seconds each camera move may take at most
    Ref<GameControllerScript> gameManager;
    Ref<GameObject> player;
    Ref<Animator> playerAnimator;
    Ref<RiderAnimation> bikeAnimationController;
    Ref<BikeCamera> bikeCameraController;
    float bikeCameraOriginalHeight = 0;
    float bikeCameraOriginalDistance = 0;

    void start() override;
    void onTriggerEnter(Collider& other) override;

    void findPlayer();
    void resetBikeIK();
    Routine changeBikeCamera();
    Routine changeCameraToOriginalPosition();
};

} // namespace rr
