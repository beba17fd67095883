/*
 * Turns a moment in a component's life, or the player's entry into its trigger, into a delayed
 * action. Each hook only schedules a second method with the delay set on the component, and that
 * method raises the wired event or recolours the image. The second methods are also published by
 * name in describe.
 */
#include "game/behaviours/SceneEvents.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/Image.h"
#include "kit/tween/Tween.h"

namespace rr {

void WhenToEnable::describe(TypeInfo<WhenToEnable>& t) {
    t.field("WaitForSec", &WhenToEnable::WaitForSec);
    t.method("EnableGameobject", &WhenToEnable::EnableGameobject);
}

void WhenToEnable::start() { invoke(&WhenToEnable::EnableGameobject, WaitForSec); }

void WhenToEnable::EnableGameobject() {
    // Replaces the whole colour, so an authored tint goes along with the transparency. An object
    // without an image is left alone.
    if (auto* image = gameObject().getComponent<ui::Image>()) image->color = Color{1, 1, 1, 1};
}

void OnEnableEvent::describe(TypeInfo<OnEnableEvent>& t) {
    t.field("eventCallDelay", &OnEnableEvent::eventCallDelay).field("eventToCall", &OnEnableEvent::eventToCall);
    t.method("callEvent", &OnEnableEvent::callEvent);
}

void OnEnableEvent::onEnable() { invoke(&OnEnableEvent::callEvent, eventCallDelay); }

void OnEnableEvent::callEvent() { eventToCall.invoke(world()); }

void onDisableEvent::describe(TypeInfo<onDisableEvent>& t) {
    t.field("eventCallDelay", &onDisableEvent::eventCallDelay).field("eventToCall", &onDisableEvent::eventToCall);
    t.method("onDisableEventFunc", &onDisableEvent::onDisableEventFunc);
}

void onDisableEvent::onDisable() {
    // The lambda holds a Ref instead of a bare this, because the tween clock may fire after the
    // component is gone; the test inside then skips the call.
    tween::delayedCall(world(), eventCallDelay, [self = Ref<onDisableEvent>(this)] {
        if (self) self->onDisableEventFunc();
    });
}

void onDisableEvent::onDisableEventFunc() { eventToCall.invoke(world()); }

void callSceneEvent::describe(TypeInfo<callSceneEvent>& t) {
    t.field("callDelay", &callSceneEvent::callDelay).field("eventToCall", &callSceneEvent::eventToCall);
    t.method("eventToCallFunc", &callSceneEvent::eventToCallFunc);
}

void callSceneEvent::onTriggerEnter(Collider& other) {
    // Nothing here cancels the call when the player leaves the trigger, so a brief touch is
    // enough.
    if (other.gameObject().compareTag("Player")) invoke(&callSceneEvent::eventToCallFunc, callDelay);
}

void callSceneEvent::eventToCallFunc() { eventToCall.invoke(world()); }

} // namespace rr
