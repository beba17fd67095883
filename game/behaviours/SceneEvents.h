#pragma once
// Components that raise a scene-wired event, or show a UI image, some time after something
// happens to them: they are enabled, disabled, started, or the player drives through them.
#include "engine/core/Component.h"
#include "engine/scene/SceneEvent.h"

namespace rr {

template <class T>
class TypeInfo;
class Collider;

// At start, after `WaitForSec`, turns its own UI image opaque white (an image authored
// transparent shows).
class WhenToEnable : public Behaviour {
public:
    static void describe(TypeInfo<WhenToEnable>& t);

    float WaitForSec = 0;

    void start() override;
    void EnableGameobject();
};

// Each time it is enabled, raises `eventToCall` `eventCallDelay` seconds later.
class OnEnableEvent : public Behaviour {
public:
    static void describe(TypeInfo<OnEnableEvent>& t);

    float eventCallDelay = 0;
    SceneEvent eventToCall;

    void onEnable() override;
    void callEvent();
};

// Each time it is disabled, raises `eventToCall` `eventCallDelay` seconds later. A disabled
// component's own scheduled calls are cancelled, so the call waits on the tween clock instead;
// it is dropped if the object is destroyed first.
class onDisableEvent : public Behaviour {
public:
    static void describe(TypeInfo<onDisableEvent>& t);

    float eventCallDelay = 0;
    SceneEvent eventToCall;

    void onDisable() override;
    void onDisableEventFunc();
};

// On a "Player" entry into its trigger, raises `eventToCall` `callDelay` seconds later.
class callSceneEvent : public Behaviour {
public:
    static void describe(TypeInfo<callSceneEvent>& t);

    float callDelay = 0;
    SceneEvent eventToCall;

    void onTriggerEnter(Collider& other) override;
    void eventToCallFunc();
};

} // namespace rr
