#pragma once
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;
class AudioSource;
class BikeCamera;
class BikeController;
class GameControllerScript;

// A stunt trigger on the endless track: the bike riding through it is turned through a scripted
// roll (about its Z axis), spin (about Y) or both, while its controller stands aside, its wings
// show and, where set, the chase camera pulls back. Gravity and momentum carry the bike on
// while its transform is turned each frame.
class InfiniteFlipTrig : public Behaviour {
public:
    static void describe(TypeInfo<InfiniteFlipTrig>& t);

    Ref<Transform> playerTruck;
    float speedOfFlips = 0;
    float maxTime = 3;
    bool isChangeCameraPosition = false;
    float cameraTpsDistance = 10;
    float cameraTpsHeight = 3;
    float cameraTpsPitch = 5;
    float transitionSpeed = 0.2f;
    bool isChangeRotation = true;
    float rotationleft = 360;
    bool yAxis = false;
    bool zAxis = false;
    bool isActivateWings = true;
    bool isPlaySoundEffect = true;
    Ref<AudioSource> jumpSoundEffect;
    Ref<BikeCamera> bikeCamera;
    Ref<GameControllerScript> gameControllerScript;
    bool startRotation = false;
    Ref<GameObject> flyingObjects;
    float origTpsDistance = 0;
    float origTpsHeight = 0;
    float origTpsPitch = 0;
    Ref<BikeController> bikeControl;

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

    void FindCamera();
    void stopRotation();
    void disableWings();

private:
    void showWings(bool shown);
    void tweenCamera(float distance, float height, float angle);
};

} // namespace rr
