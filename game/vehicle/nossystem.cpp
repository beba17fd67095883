#include "game/vehicle/nossystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/Image.h"
#include "game/play/GameControllerScript.h"
#include "kit/input/VirtualInput.h"

namespace rr {

namespace {
constexpr const char* kNitroButton = "nitro";
constexpr const char* kGaugeTag = "NitroGauge";
constexpr float kTankLimit = 100;
constexpr float kGaugeScale = 10;  // the gauge is full from 10 in the tank up
} // namespace

void nossystem::describe(TypeInfo<nossystem>& t) {
    t.field("nospoints", &nossystem::nospoints)
        .field("maxnospoints", &nossystem::maxnospoints)
        .field("nosfillrate", &nossystem::nosfillrate)
        .field("nosuserate", &nossystem::nosuserate)
        .field("nitroboost", &nossystem::nitroboost)
        .field("engine", &nossystem::engine)
        .field("nitropower", &nossystem::nitropower)
        .field("applyforce", &nossystem::applyforce)
        .field("car", &nossystem::car)
        .field("NosRegenarationRate", &nossystem::NosRegenarationRate)
        .field("nosUI", &nossystem::nosUI)
        .field("Lnitro", &nossystem::Lnitro)
        .field("aud", &nossystem::aud);
    t.method("nosOn", &nossystem::nosOn).method("nosOff", &nossystem::nosOff);
}

void nossystem::awake() { car = Ref<Rigidbody>(gameObject().getComponent<Rigidbody>()); }

void nossystem::start() {
    // A bike is spawned from a template, which cannot point at the level's gauge; the gauge's
    // panel is hidden until play begins.
    if (nosUI) return;
    for (ui::Image* image : world().findObjectsOfType<ui::Image>(true))
        if (image->gameObject().compareTag(kGaugeTag)) {
            nosUI = Ref<ui::Image>(image);
            return;
        }
}

bool nossystem::playing() {
    // Outside a level (a test course, a menu's show bike) the rider may always fire it.
    if (!level_) level_ = Ref<GameControllerScript>(world().findObjectOfType<GameControllerScript>());
    return !level_ || level_->currentState == GameState::isGamePlay;
}

void nossystem::readControls() {
    // Before play, while paused and once the level is over the controls do nothing, and
    // nitro still engaged goes off.
    if (!playing()) {
        if (engine) nosOff();
        return;
    }
    const Input* in = world().module<Input>();
    World& w = world();
    const bool keyHeld = in && in->getKey(Key::LeftShift);
    const bool buttonHeld = VirtualInput::getButton(w, kNitroButton);
    if ((in && in->getKeyDown(Key::LeftShift)) || VirtualInput::getButtonDown(w, kNitroButton)) nosOn();
    // Let go of one control while the other still holds: nitro stays engaged.
    if (((in && in->getKeyUp(Key::LeftShift)) || VirtualInput::getButtonUp(w, kNitroButton)) && !keyHeld && !buttonHeld)
        nosOff();
}

void nossystem::update() {
    readControls();
    const Input* in = world().module<Input>();
    const float dt = world().time().deltaTime;
    const bool held = in && in->getKey(Key::LeftShift);
    const bool released = in && in->getKeyUp(Key::LeftShift);
    bool boost = false;
    if (held && nospoints >= 1 && engine) {
        nitroboost = true;
        boost = true;
    } else if (released || nospoints <= 1 || !engine) {
        nitroboost = false;
    } else {
        boost = nitroboost;
    }

    if (boost) {
        applyforce = true;
        nospoints = std::clamp(nospoints - nosuserate * dt, 0.0f, kTankLimit);
        if (Lnitro) Lnitro->setActive(true);
        showGauge();
    } else {
        if (Lnitro) Lnitro->setActive(false);
        applyforce = false;
    }

    if (!nitroboost && nospoints <= maxnospoints) {
        // The refill's divisor is 0 only while the game stands still (no frame time) and no
        // regeneration is set: nothing refills then, rather than the tank turning infinite.
        const float k = std::clamp(NosRegenarationRate + nosfillrate * dt, 0.0f, kTankLimit);
        if (k > 0) {
            nospoints += nosfillrate + 0.05f / k;
            showGauge();
        }
    }
}

void nossystem::fixedUpdate() {
    if (applyforce && car) car->addForce(transform().forward() * nitropower);
}

void nossystem::showGauge() {
    if (nosUI) nosUI->fillAmount = std::clamp(nospoints / kGaugeScale, 0.0f, 1.0f);
}

void nossystem::nosOn() {
    nitroboost = true;
    engine = true;
    if (aud) aud->play();
}

void nossystem::nosOff() {
    nitroboost = false;
    engine = false;
    if (aud) aud->stop();
}

} // namespace rr
