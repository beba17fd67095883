#include "game/track/SlowMotion.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

namespace {
constexpr float kSlowSeconds = 1;  // of game time
constexpr float kHeldScale = 0.25f;
constexpr float kFixedStep = 0.02f;
} // namespace

void SlowMotionScript::describe(TypeInfo<SlowMotionScript>& t) {
    t.field("slowDownFactor", &SlowMotionScript::slowDownFactor);
    t.method("SlowDownMotion", &SlowMotionScript::SlowDownMotion)
        .method("ExitSlowDownMotion", &SlowMotionScript::ExitSlowDownMotion);
}

void SlowMotionScript::update() {
    world().log().write(fmt::format("Time Scale Value = {}", world().time().timeScale));
}

void SlowMotionScript::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("Player")) SlowDownMotion();
}

void SlowMotionScript::SlowDownMotion() {
    invoke(&SlowMotionScript::ExitSlowDownMotion, kSlowSeconds);
    world().time().timeScale = slowDownFactor;
    world().log().write("Time Will Slow Here");
}

void SlowMotionScript::ExitSlowDownMotion() {
    world().time().timeScale = 1;
    world().log().write("Exit SLow DOwn Here");
}

void SlowMotionScript::onDisable() {
    // Going away with the exit still pending would leave the game slowed in the next scene.
    // A scale someone else set since (the pause's 0) is theirs to give back.
    const bool pending = isInvoking(&SlowMotionScript::ExitSlowDownMotion);
    cancelInvoke();
    if (pending && world().time().timeScale == slowDownFactor) world().time().timeScale = 1;
}

void SlowMotion::describe(TypeInfo<SlowMotion>& t) { t.field("enableSloMo", &SlowMotion::enableSloMo); }

void SlowMotion::update() {
    if (!enableSloMo) {
        giveBack();
        return;
    }
    const Input* in = world().module<Input>();
    Time& time = world().time();
    time.timeScale = in && in->getKey(Key::Q) ? kHeldScale : 1.0f;
    time.fixedDeltaTime = kFixedStep * time.timeScale;
    applied_ = true;
}

void SlowMotion::onDisable() { giveBack(); }

void SlowMotion::giveBack() {
    // Switched off or gone (a scene change): the normal physics step and speed come back.
    if (!applied_) return;
    applied_ = false;
    Time& time = world().time();
    time.fixedDeltaTime = kFixedStep;
    if (time.timeScale == kHeldScale) time.timeScale = 1;
}

} // namespace rr
