#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rr {

class AudioSource;
class BikeController;
class MeshRenderer;
class Transform;
template <class T>
class TypeInfo;

// The bike's lights and sounds. The indicators blink (left, right or both) with a tick; the
// brake lamp follows the rider's brake and the reverse lamp the reverse gear of the bike's
// controller; the wiper sweeps once per wiper sound. Lamps show by their material colour,
// lit or off; every lamp and the sound source may be left empty (the state still runs).
// Sounds are one-shots of synthesized clips on `sounds`.
class BikeLights : public Behaviour {
public:
    enum class Indicators { Off, Left, Right, Both };

    static void describe(TypeInfo<BikeLights>& t);

    // Registered fields.
    Ref<BikeController> bike;  // on this object or a parent when left empty
    Ref<MeshRenderer> leftIndicatorLamp;
    Ref<MeshRenderer> rightIndicatorLamp;
    Ref<MeshRenderer> brakeLamp;
    Ref<MeshRenderer> reverseLamp;
    Ref<Transform> wiper;  // turns about its own Z from where it rests while it sweeps
    Ref<AudioSource> sounds;
    float blinkRate = 1.5f;  // blinks a second
    float wiperAngle = 80;   // degrees of one sweep
    Color indicatorColor{1, 0.55f, 0, 1};
    Color brakeColor{1, 0.05f, 0.05f, 1};
    Color reverseColor{1, 1, 1, 1};
    Color offColor{0.15f, 0.15f, 0.15f, 1};

    void awake() override;
    void update() override;

    // The operations the play buttons call.
    void leftIndicator() { setIndicators(Indicators::Left); }
    void rightIndicator() { setIndicators(Indicators::Right); }
    void bothIndicators() { setIndicators(Indicators::Both); }
    void indicatorsOff() { setIndicators(Indicators::Off); }
    void reverseSound() { playSound("reverseBeep"); }
    void brakeSound() { playSound("brakeSqueal"); }
    void wiperSound();
    void horn() { playSound("horn"); }
    void radioChatter() { playSound("radioChatter"); }

    void setIndicators(Indicators mode);
    Indicators indicators() const { return indicators_; }
    // What each lamp shows this frame.
    bool leftIndicatorLit() const;
    bool rightIndicatorLit() const;
    bool brakeLit() const { return brakeLit_; }
    bool reverseLit() const { return reverseLit_; }
    bool wiping() const { return wipeLeft_ > 0; }

private:
    void playSound(const std::string& clip);
    void show(const Ref<MeshRenderer>& lamp, bool lit, const Color& color);

    Indicators indicators_ = Indicators::Off;
    float blinkClock_ = 0;
    bool blinkOn_ = false;
    bool brakeLit_ = false;
    bool reverseLit_ = false;
    float wipeLeft_ = 0;
    Quat wiperRest_ = kIdentity;
};

} // namespace rr
