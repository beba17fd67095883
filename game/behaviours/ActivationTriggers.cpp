/*
 * Trigger components that share one pattern: the entering collider's tag is tested first, then the
 * scene objects named in the fields are switched, played or raised. Five of them react to the
 * "Player" tag, while colliderCollisionOperation takes its tag from the scene. Object references
 * may be left unset, since each is tested before use.
 */
#include "game/behaviours/ActivationTriggers.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/TypeInfo.h"
#include "kit/tween/AuthoredTween.h"

namespace rr {
namespace {

bool isPlayer(const Collider& c) { return c.gameObject().compareTag("Player"); }

// Lets callers pass unset references, so one empty entry in a list doesn't stop the rest.
void setShown(const Ref<GameObject>& o, bool shown) {
    if (o) o->setActive(shown);
}

} // namespace

void TurnActivation::describe(TypeInfo<TurnActivation>& t) { t.field("Turn", &TurnActivation::Turn); }

void TurnActivation::start() { setShown(Turn, false); }

void TurnActivation::onTriggerEnter(Collider& other) {
    if (isPlayer(other)) setShown(Turn, true);
}

void textActivate::describe(TypeInfo<textActivate>& t) { t.field("text", &textActivate::text); }

void textActivate::start() { activate = true; }

void textActivate::onTriggerEnter(Collider& other) {
    if (!isPlayer(other)) return;
    // `activate` holds what the next entry will do, not what the text is now. Entry one shows and
    // stores false, entry two hides and stores true; a text already visible in the scene therefore
    // stays visible on the first entry.
    setShown(text, activate);
    activate = !activate;
}

void ActiveObj::describe(TypeInfo<ActiveObj>& t) { t.field("objectToShow", &ActiveObj::objectToShow); }

void ActiveObj::onTriggerEnter(Collider& other) {
    // Written before the tag test, so a collider of any tag logs this line.
    world().log().write("player");
    if (!isPlayer(other)) return;
    setShown(objectToShow, true);
    world().destroy(gameObject(), 0.5f);
}

void colliderCollisionOperation::describe(TypeInfo<colliderCollisionOperation>& t) {
    using C = colliderCollisionOperation;
    t.field("gameObjectTag", &C::gameObjectTag)
        .field("isObjectsToActivate", &C::isObjectsToActivate)
        .field("objectsToActivate", &C::objectsToActivate)
        .field("isObjectsToDeactivate", &C::isObjectsToDeactivate)
        .field("objectsToDeactivate", &C::objectsToDeactivate)
        .field("isEventToCall", &C::isEventToCall)
        .field("eventToCall", &C::eventToCall)
        .field("shouldITerminateMyself", &C::shouldITerminateMyself);
}

void colliderCollisionOperation::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(gameObjectTag)) return;
    // Showing runs before hiding, so an object in both lists ends up hidden. A filled list is
    // ignored while its switch is off, and the event comes after both, so its listeners find the
    // objects already switched.
    if (isObjectsToActivate)
        for (const auto& o : objectsToActivate) setShown(o, true);
    if (isObjectsToDeactivate)
        for (const auto& o : objectsToDeactivate) setShown(o, false);
    if (isEventToCall) eventToCall.invoke(world());
    if (shouldITerminateMyself) world().destroy(gameObject(), 2.0f);
}

void GateOpened::describe(TypeInfo<GateOpened>& t) {
    t.field("RightAnimator", &GateOpened::RightAnimator).field("LeftAnimator", &GateOpened::LeftAnimator);
}

void GateOpened::onTriggerEnter(Collider& other) {
    if (!isPlayer(other)) return;
    // Each door is handled on its own: one that is unset or has no Animator is skipped and the
    // other still opens.
    for (const auto* door : {&RightAnimator, &LeftAnimator})
        if (*door)
            if (auto* animator = (*door)->getComponent<Animator>()) animator->setEnabled(true);
}

void TriggerTween::describe(TypeInfo<TriggerTween>& t) {
    t.field("_thisType", &TriggerTween::_thisType)
        .field("_animation", &TriggerTween::_animation)
        .field("_path", &TriggerTween::_path);
}

void TriggerTween::onTriggerEnter(Collider& other) {
    if (!isPlayer(other)) return;
    // Just the tween picked by the type is played; if that reference is unset nothing happens,
    // even when the other one is filled.
    if (_thisType == TypeOfTween::TweenPath) {
        if (_path) _path->playForward();
    } else if (_thisType == TypeOfTween::TweenAnim) {
        if (_animation) _animation->playForward();
    }
}

} // namespace rr
