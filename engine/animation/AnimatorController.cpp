/*
 * Gives the state machine's enums their text names, decides which condition modes suit which
 * parameter types, and appends parameters, states and transitions to a controller's vectors.
 * Nothing is checked while building: a duplicate or unknown name is stored as given, and the
 * Animator resolves names when it first uses the machine.
 */
#include "engine/animation/AnimatorController.h"

namespace rr {

const char* parameterTypeName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Trigger: return "trigger";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "?";
}

const char* conditionModeName(ConditionMode mode) {
    switch (mode) {
    case ConditionMode::If: return "if";
    case ConditionMode::IfNot: return "ifNot";
    case ConditionMode::Greater: return "greater";
    case ConditionMode::Less: return "less";
    case ConditionMode::Equals: return "equals";
    case ConditionMode::NotEqual: return "notEqual";
    }
    return "?";
}

// Greater fits a Float, for example, while Equals on a Float gives false.
bool conditionFits(ConditionMode mode, AnimatorParameterType type) {
    using T = AnimatorParameterType;
    switch (mode) {
    case ConditionMode::If:
    case ConditionMode::IfNot: return type == T::Bool || type == T::Trigger;
    case ConditionMode::Greater:
    case ConditionMode::Less: return type == T::Int || type == T::Float;
    case ConditionMode::Equals:
    case ConditionMode::NotEqual: return type == T::Int;
    }
    return false;
}

AnimatorTransition& AnimatorTransition::when(std::string parameter, ConditionMode mode, float threshold) {
    conditions.push_back({std::move(parameter), mode, threshold});
    return *this;
}

// With exitAt(0.5f) on a state of length 2, the transition has to wait for 1 second of state time.
AnimatorTransition& AnimatorTransition::exitAt(float normalizedTime) {
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}

AnimatorController& AnimatorController::parameter(std::string name, AnimatorParameterType type, float defaultValue) {
    parameters.push_back({std::move(name), type, defaultValue});
    return *this;
}

AnimatorController& AnimatorController::state(std::string name, float length, bool loop, float speed) {
    // The braces follow AnimatorState's declaration order, where speed comes before loop, the
    // reverse of this method's parameters; reordering the struct's fields would break this line.
    states.push_back({std::move(name), length, speed, loop, Vec3(0), {}});
    return *this;
}

// The result refers into the transitions vector, which the next call may reallocate, so finish the
// when and exitAt chain before adding another.
AnimatorTransition& AnimatorController::transition(std::string from, std::string to) {
    transitions.push_back({});
    AnimatorTransition& t = transitions.back();
    t.from = std::move(from);
    t.to = std::move(to);
    return t;
}

} // namespace rr
