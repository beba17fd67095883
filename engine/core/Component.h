#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"

namespace rr {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

// Which per-frame hooks a component type overrides; the world keeps one dispatch list per hook
// so a frame never calls an empty default.
enum HookBit : uint8_t {
    kHookFixedUpdate = 1,
    kHookUpdate = 2,
    kHookLateUpdate = 4,
    kHookGui = 8,
};

// A piece of behaviour on one game object. Every hook is empty by default.
class Component : public EngineObject {
public:
    ~Component() override = default;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onGUI() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onApplicationPause(bool) {}
    virtual void onMouseEnter() {}
    virtual void onMouseExit() {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;
    // The name scene files spell this component's type with ("" when it is not registered).
    const std::string& typeName() const { return typeName_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Calls scheduled on this component, on scaled time; identified by the method.
    template <class T>
    void invoke(void (T::*method)(), float delay) {
        scheduler().schedule(*this, InvokeKey::of(method), [self = static_cast<T*>(this), method] { (self->*method)(); },
                             delay, -1.0f);
    }
    template <class T>
    void invokeRepeating(void (T::*method)(), float delay, float rate) {
        scheduler().schedule(*this, InvokeKey::of(method), [self = static_cast<T*>(this), method] { (self->*method)(); },
                             delay, rate);
    }
    template <class T>
    void cancelInvoke(void (T::*method)()) { scheduler().cancel(*this, InvokeKey::of(method)); }
    void cancelInvoke() { scheduler().cancelAll(*this); }
    template <class T>
    bool isInvoking(void (T::*method)()) const { return scheduler().isInvoking(*this, InvokeKey::of(method)); }
    bool isInvoking() const { return scheduler().isInvoking(*this); }

    // Timed routines: start one with startRoutine(myRoutine(args...)).
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

    // Internal state the world keeps; not for game code.
    uint8_t hookMask() const { return hookMask_; }
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    uint64_t order() const { return order_; }

private:
    friend class World;
    friend class GameObject;
    friend class ComponentIndex;
    Scheduler& scheduler() const;

    GameObject* owner_ = nullptr;
    std::string typeName_;
    uint64_t order_ = 0;
    uint32_t indexSlot_ = UINT32_MAX;  // its type's list in the world's ComponentIndex
    uint8_t hookMask_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
    bool destroying_ = false;
};

// The base game behaviours derive from; all components carry the enabled flag.
class Behaviour : public Component {};

template <class T>
constexpr uint8_t hookMaskOf() {
    uint8_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), decltype(&Component::fixedUpdate)>) m |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::update), decltype(&Component::update)>) m |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), decltype(&Component::lateUpdate)>) m |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onGUI), decltype(&Component::onGUI)>) m |= kHookGui;
    return m;
}

} // namespace rr
