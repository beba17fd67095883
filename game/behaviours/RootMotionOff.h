#pragma once
// Root motion switched off for the length of one state: a state whose figure is moved by other
// means (a scripted push, a ride) keeps the animation from carrying it as well.
#include "engine/animation/Animator.h"

namespace rr {

// Attached to a state of an Animator (animator.addBehaviour<RootMotionOff>(state), or a scene
// file's {"type": "RootMotionOff"} in the state's "behaviours"). Entering
// the state switches the animated object's root motion off; leaving it switches it on.
class RootMotionOff : public StateBehaviour {
public:
    void onStateEnter(Animator& animator, const AnimatorStateInfo&) override { animator.applyRootMotion = false; }
    void onStateExit(Animator& animator, const AnimatorStateInfo&) override { animator.applyRootMotion = true; }
};

} // namespace rr
