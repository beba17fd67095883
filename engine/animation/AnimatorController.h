#pragma once
// The data of an animation state machine: its parameters, its states and the transitions
// between them. An Animator runs one; a component builds it in code or a scene file spells it
// (AnimationCodecs.h gives the form).
#include <string>
#include <vector>

#include "engine/animation/StateBehaviourTypes.h"
#include "engine/core/Math.h"

namespace rr {

enum class AnimatorParameterType { Bool, Int, Float, Trigger };
// "bool", "int", "float", "trigger": the names scene files use.
const char* parameterTypeName(AnimatorParameterType type);

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    // The starting value; for a bool or a trigger, anything but 0 means set.
    float defaultValue = 0;
    bool operator==(const AnimatorParameter&) const = default;
};

// If / IfNot test a bool or a trigger; the others compare an int or a float with `threshold`
// (Equals and NotEqual only ints).
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
// "if", "ifNot", "greater", "less", "equals", "notEqual": the names scene files use.
const char* conditionModeName(ConditionMode mode);
// Whether a condition of `mode` can test a parameter of `type`.
bool conditionFits(ConditionMode mode, AnimatorParameterType type);

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
    bool operator==(const AnimatorCondition&) const = default;
};

struct AnimatorState {
    std::string name;
    float length = 1;  // seconds of one run through the state at speed 1
    float speed = 1;
    bool loop = true;  // a state that does not loop still counts its normalized time past 1
    // The root motion the animation carries its figure through: metres per second of state
    // time, along the animated object's own axes (a slide, a lunge). The Animator moves the
    // object by it while its applyRootMotion is set.
    Vec3 rootMotion{0, 0, 0};
    // Behaviours a scene file attaches to the state (StateBehaviourTypes.h); code attaches its
    // own with Animator::addBehaviour.
    std::vector<StateBehaviourEntry> behaviours;
    bool operator==(const AnimatorState&) const = default;
};

// Taken when every condition holds and, with an exit time, once the state's normalized time
// has reached `exitTime`. An empty `from` means any state.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    // An any-state transition may re-enter the state it leads to only when this is set.
    bool canTransitionToSelf = false;
    bool operator==(const AnimatorTransition&) const = default;

    // Builders: one more condition; an exit time.
    AnimatorTransition& when(std::string parameter, ConditionMode mode = ConditionMode::If, float threshold = 0);
    AnimatorTransition& exitAt(float normalizedTime);
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // the first state when empty
    bool operator==(const AnimatorController&) const = default;

    // Builders for code that lays out a machine.
    AnimatorController& parameter(std::string name, AnimatorParameterType type, float defaultValue = 0);
    AnimatorController& state(std::string name, float length = 1, bool loop = true, float speed = 1);
    AnimatorTransition& transition(std::string from, std::string to);
};

} // namespace rr
