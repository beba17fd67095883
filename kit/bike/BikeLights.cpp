/*
 * Runs a bike's indicators, brake and reverse lamps, wiper and their sounds. Calls such as
 * setIndicators() and wiperSound() only set a mode or a timer and may play a clip; update() then
 * advances the blink and the sweep each frame, reads brake and gear from the controller, and
 * colours the lamps from the result. The wiper swings about the pose that awake() stored.
 */
#include "kit/bike/BikeLights.h"

#include <cmath>
#include <numbers>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/TypeInfo.h"
#include "kit/bike/BikeController.h"
#include "kit/bike/BikeSounds.h"

namespace rr {

namespace {
constexpr float kWipeTime = 0.8f;  // seconds of one sweep out and back, as long as its sound
}

void BikeLights::describe(TypeInfo<BikeLights>& t) {
    t.field("bike", &BikeLights::bike)
        .field("leftIndicatorLamp", &BikeLights::leftIndicatorLamp)
        .field("rightIndicatorLamp", &BikeLights::rightIndicatorLamp)
        .field("brakeLamp", &BikeLights::brakeLamp)
        .field("reverseLamp", &BikeLights::reverseLamp)
        .field("wiper", &BikeLights::wiper)
        .field("sounds", &BikeLights::sounds)
        .field("blinkRate", &BikeLights::blinkRate)
        .field("wiperAngle", &BikeLights::wiperAngle)
        .field("indicatorColor", &BikeLights::indicatorColor)
        .field("brakeColor", &BikeLights::brakeColor)
        .field("reverseColor", &BikeLights::reverseColor)
        .field("offColor", &BikeLights::offColor);
    t.method("leftIndicator", &BikeLights::leftIndicator)
        .method("rightIndicator", &BikeLights::rightIndicator)
        .method("bothIndicators", &BikeLights::bothIndicators)
        .method("indicatorsOff", &BikeLights::indicatorsOff)
        .method("reverseSound", &BikeLights::reverseSound)
        .method("brakeSound", &BikeLights::brakeSound)
        .method("wiperSound", &BikeLights::wiperSound)
        .method("horn", &BikeLights::horn)
        .method("radioChatter", &BikeLights::radioChatter);
}

void BikeLights::awake() {
    addBikeSounds(world());
    if (!bike) bike = gameObject().getComponentInParent<BikeController>();
    // Taken before any sweep, since update() builds each wiper pose from this one.
    if (const Transform* w = wiper.get()) wiperRest_ = w->localRotation();
}

void BikeLights::setIndicators(Indicators mode) {
    // Asking for the current mode again must not restart the blink, or repeated calls would hold
    // the lamps lit.
    if (mode == indicators_) return;
    indicators_ = mode;
    // A new pattern starts lit.
    blinkClock_ = 0;
    // Cleared so that the next update() sees the lamps go from off to on and plays the tick at
    // once.
    blinkOn_ = false;
}

bool BikeLights::leftIndicatorLit() const {
    return blinkOn_ && (indicators_ == Indicators::Left || indicators_ == Indicators::Both);
}

bool BikeLights::rightIndicatorLit() const {
    return blinkOn_ && (indicators_ == Indicators::Right || indicators_ == Indicators::Both);
}

void BikeLights::playSound(const std::string& clip) {
    if (AudioSource* s = sounds.get()) s->playOneShot(clip);
}

void BikeLights::wiperSound() {
    // A call during a sweep starts the sweep again from the rest pose.
    wipeLeft_ = kWipeTime;
    playSound("wiperSwish");
}

void BikeLights::show(const Ref<MeshRenderer>& lamp, bool lit, const Color& color) {
    if (MeshRenderer* r = lamp.get()) r->material().setColor(lit ? color : offColor);
}

void BikeLights::update() {
    const float dt = world().time().deltaTime;
    if (indicators_ != Indicators::Off) {
        // Lit for the first half of each blink.
        const float period = 1.0f / std::max(0.1f, blinkRate);
        const bool wasOn = blinkOn_;
        blinkOn_ = std::fmod(blinkClock_, period) < period / 2;
        // Advanced after the test, so the first frame of a new pattern reads 0 and is lit.
        blinkClock_ += dt;
        if (blinkOn_ && !wasOn) playSound("indicatorTick");
    } else {
        blinkOn_ = false;
    }
    const BikeController* b = bike.get();
    // Without a controller both the brake and reverse lamps stay dark.
    brakeLit_ = b && b->input.brake > 0;
    reverseLit_ = b && b->currentGear() < 0;

    if (wipeLeft_ > 0) {
        // Stopping at exactly 0 gives the last frame a swing of practically nothing, which leaves
        // the wiper at rest.
        wipeLeft_ = std::max(0.0f, wipeLeft_ - dt);
        if (Transform* w = wiper.get()) {
            // With 0.8 s left the swing is 0, with 0.4 s left it is 1 (the full wiperAngle), and
            // at 0 it is back to 0.
            const float swing = std::sin(std::numbers::pi_v<float> * (1 - wipeLeft_ / kWipeTime));
            w->setLocalRotation(wiperRest_ * angleAxis(wiperAngle * swing, axis::forward));
        }
    }
    // The lamps are coloured last, so they show the state worked out in this same frame.
    show(leftIndicatorLamp, leftIndicatorLit(), indicatorColor);
    show(rightIndicatorLamp, rightIndicatorLit(), indicatorColor);
    show(brakeLamp, brakeLit_, brakeColor);
    show(reverseLamp, reverseLit_, reverseColor);
}

} // namespace rr
