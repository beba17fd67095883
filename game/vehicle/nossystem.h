#pragma once
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;
class AudioSource;
class GameControllerScript;
class Rigidbody;
namespace ui {
class Image;
}

// A nitro tank on a bike. While nitro is engaged the physics step pushes the bike along its
// forward direction, the tank drains, the boost object shows and the gauge follows; otherwise
// the tank refills. Left Shift and the on-screen button named "nitro" engage it as nosOn() and
// nosOff() would, on their press and release, while the level is being played; the key held
// also keeps the boost going.
class nossystem : public Behaviour {
public:
    static void describe(TypeInfo<nossystem>& t);

    float nospoints = 100;
    float maxnospoints = 100;
    float nosfillrate = 0.03f;
    float nosuserate = 30;  // a second while boosting
    bool nitroboost = false;
    bool engine = false;
    float nitropower = 50;  // newtons, every physics step while boosting
    bool applyforce = false;
    Ref<Rigidbody> car;
    float NosRegenarationRate = 0;
    Ref<ui::Image> nosUI;  // found by the tag "NitroGauge" when left empty
    Ref<GameObject> Lnitro;
    Ref<AudioSource> aud;

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;

    void nosOn();
    void nosOff();

private:
    bool playing();
    void readControls();
    void showGauge();

    Ref<GameControllerScript> level_;
};

} // namespace rr
