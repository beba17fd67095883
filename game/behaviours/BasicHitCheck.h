#pragma once
// The hit check of an attack state: once a visit of the state is far enough through, it tells
// the figure's ability controller to test its hit.
#include "engine/animation/Animator.h"
#include "engine/animation/StateBehaviourTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rr {

template <class T>
class TypeInfo;

// The part of an animated figure's ability controller that the hit check signals: `hitCheck`
// is raised when an attack reaches the moment its blow lands; the figure lowers it once it has
// tested the hit.
class AbilityController : public Behaviour {
public:
    static void describe(TypeInfo<AbilityController>& t);

    bool hitCheck = false;
};

// Attached to an attack state of an Animator (animator.addBehaviour<BasicHitCheck>(state,
// fraction), or a scene file in the state's "behaviours"). The first frame of each visit at which the state's normalized time is past
// `colliderTestTime`, it raises the `hitCheck` of the AbilityController on the animated object.
class BasicHitCheck : public StateBehaviour {
public:
    explicit BasicHitCheck(float colliderTestTime) : colliderTestTime(colliderTestTime) {}
    // A scene file's {"type": "BasicHitCheck", "colliderTestTime": 0.4}.
    static StateBehaviourMaker fromFile(const nlohmann::json& entry, DecodeContext& ctx);

    float colliderTestTime;

    void onStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
    void onStateUpdate(Animator& animator, const AnimatorStateInfo& state) override;
    void onStateExit(Animator& animator, const AnimatorStateInfo& state) override;

private:
    bool collChecked = false;
    Ref<AbilityController> controller;
};

} // namespace rr
