#pragma once
#include "engine/core/Component.h"
#include "engine/scene/SceneEvent.h"
#include "game/vehicle/FieldOfViewHold.h"

namespace rr {

template <class T>
class TypeInfo;
class AudioSource;
class BikeCamera;
class BikeController;
class GameControllerScript;
class SpeedLinesEffect;
class VirtualCamera;

// A boost pad: the player's bike entering it gets one forward kick, a wider view, speed lines,
// the exhaust's shift flames and a sound; 2 s after the bike has left, all of it eases off.
class SurgelineEffect : public Behaviour {
public:
    static void describe(TypeInfo<SurgelineEffect>& t);

    float effectForce = 0;  // m/s², for one physics step, whatever the bike's mass
    Ref<AudioSource> nosSound;
    bool isEventToCall = false;
    SceneEvent eventToCall;
    Ref<GameControllerScript> gameManager;
    Ref<BikeCamera> bikeCamera;
    Ref<VirtualCamera> virCam;
    Ref<SpeedLinesEffect> warpSpeed;
    Ref<BikeController> bikeControl;
    bool effectInMotion = false;

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void findFlames();
    void disableEffects();
    void disableSound();

private:
    void stopFlames();

    FieldOfViewHold view_;
    float soundVolume_ = 1;  // the sound's volume before it was faded out
    tween::Tween fade_;
};

} // namespace rr
