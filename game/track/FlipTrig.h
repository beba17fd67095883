#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/SceneEvent.h"
#include "kit/tween/Tween.h"

namespace rr {

template <class T>
class TypeInfo;
class AudioSource;
class BikeCamera;
class BikeController;
class GameControllerScript;
class Rigidbody;

// A ramp's trigger that turns the player's bike through scripted flips. While the flip runs
// the bike controller stands aside and the chase camera stops re-aiming; at the end only the
// rotation about X stays locked, so the bike lands square. Plays a jump sound over the bike's
// engine for a second, and may hand the view to an action camera.
class FlipTrig : public Behaviour {
public:
    static void describe(TypeInfo<FlipTrig>& t);

    Ref<BikeController> bike;
    Ref<Rigidbody> bikeBody;
    Ref<BikeCamera> bikeCam;
    bool isCameraActionRequired = false;
    Ref<GameObject> CameraAction;
    tween::Tween animat;
    float speedOfFlips = 1;
    int flipsCounts = 1;
    bool isV3 = false;
    Vec3 flipDim{0, 0, 0};
    Ref<AudioSource> jumpAudioSouce;
    std::vector<std::string> jumpClips;
    bool callOnce = false;
    std::string oldAudioClip;
    SceneEvent jumpEvent;
    Ref<GameControllerScript> gameControllerScript;

    void start() override;
    void onDisable() override;
    void onTriggerEnter(Collider& other) override;

    void FindPlayer();
    void MakeRigidBodyKinematic();
    void playAudio();
    void enableSound();
    void invokeEvent();

    // The turn a flip makes, in degrees about the bike's own axes.
    Vec3 flipRotation() const;
};

} // namespace rr
