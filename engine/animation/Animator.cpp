/*
 * Runs a state machine that moves between named states as parameters and time allow. Compiling
 * turns the controller into parameter values, a list of usable transitions, behaviour instances
 * and a starting state, and calls that depend on these make sure it has happened first. Each
 * advance then enters the starting state or adds time to the current one, tells its behaviours,
 * and takes at most one transition. Behaviours may call back into the animator from their hooks,
 * so the order of state changes and notifications matters. Faults in the controller or in a
 * caller's names are logged and then ignored.
 */
#include "engine/animation/Animator.h"

#include <cmath>

#include "engine/animation/AnimationCodecs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

namespace {

// currentState returns a reference, so the empty answer needs a string that outlives the call.
const std::string kNoState;

} // namespace

void Animator::describe(TypeInfo<Animator>& t) {
    t.field("controller", &Animator::controller_)
        .field("speed", &Animator::speed)
        .field("applyRootMotion", &Animator::applyRootMotion);
    t.method("setTrigger", &Animator::setTrigger).method("resetTrigger", &Animator::resetTrigger);
}

void Animator::report(const std::string& message) const {
    // The insert fails for a message already in the set, so a wrong name used on every frame is
    // logged once.
    if (!reported_.insert(message).second) return;
    world().log().write("Animator on " + gameObject().name() + ": " + message);
}

// ---- the machine ---------------------------------------------------------------------------

void Animator::setController(AnimatorController controller) {
    // The old state has to be left while the old controller is still in place, since notify takes
    // the state's name from it.
    if (entered_) exitCurrent();
    controller_ = std::move(controller);
    compiled_ = false;
    time_ = 0;
    // The new starting state is not entered here; the next advance does that and runs its enter
    // hooks.
    entered_ = false;
    compile();
}

void Animator::compile() const {
    compiled_ = true;
    // Behaviours from the file are made anew on each compile, so whatever the old instances had
    // stored is lost. Those in behaviours_ are left alone.
    fileBehaviours_.clear();
    for (const AnimatorState& s : controller_.states)
        for (const StateBehaviourEntry& b : s.behaviours)
            if (b.make) fileBehaviours_.push_back({s.name, b.make()});
    // values_ runs parallel to the controller's parameters, and the same index is used for both
    // throughout. Each type is held as a float: a default of 2.6 becomes 1 for a bool or trigger,
    // 3 for an int and stays 2.6 for a float.
    values_.clear();
    for (const AnimatorParameter& p : controller_.parameters) {
        const bool flag = p.type == AnimatorParameterType::Bool || p.type == AnimatorParameterType::Trigger;
        values_.push_back(flag ? (p.defaultValue != 0 ? 1.0f : 0.0f)
                               : p.type == AnimatorParameterType::Int ? std::round(p.defaultValue) : p.defaultValue);
    }
    usable_.clear();
    for (const AnimatorTransition& t : controller_.transitions) {
        std::string fault;
        if (!t.from.empty() && stateIndex(t.from) < 0) fault = "no state \"" + t.from + "\"";
        else if (stateIndex(t.to) < 0) fault = "no state \"" + t.to + "\"";
        // Stops at the first fault, so one message is reported for each transition that is
        // dropped.
        for (const AnimatorCondition& c : t.conditions) {
            if (!fault.empty()) break;
            int i = -1;
            for (size_t k = 0; k < controller_.parameters.size(); ++k)
                if (controller_.parameters[k].name == c.parameter) i = static_cast<int>(k);
            if (i < 0) fault = "no parameter \"" + c.parameter + "\"";
            else if (const AnimatorParameterType type = controller_.parameters[static_cast<size_t>(i)].type;
                     !conditionFits(c.mode, type))
                fault = "parameter \"" + c.parameter + "\" is of type " + parameterTypeName(type) +
                        " and cannot be tested with " + conditionModeName(c.mode);
        }
        // The copies keep the controller's order, which decides between transitions that are ready
        // at the same time.
        if (fault.empty()) usable_.push_back(t);
        else report("transition " + (t.from.empty() ? std::string("(any state)") : t.from) + " -> " + t.to +
                    " is ignored: " + fault);
    }
    // Without a usable default the machine starts in its first state; -1 stands for a machine that
    // has no states.
    current_ = controller_.states.empty() ? -1 : 0;
    if (!controller_.defaultState.empty()) {
        const int d = stateIndex(controller_.defaultState);
        if (d >= 0) current_ = d;
        else report("no state \"" + controller_.defaultState + "\" to start in");
    }
}

int Animator::stateIndex(std::string_view name) const {
    for (size_t i = 0; i < controller_.states.size(); ++i)
        if (controller_.states[i].name == name) return static_cast<int>(i);
    return -1;
}

int Animator::parameterIndex(const std::string& name, AnimatorParameterType type) const {
    ensureCompiled();
    for (size_t i = 0; i < controller_.parameters.size(); ++i) {
        const AnimatorParameter& p = controller_.parameters[i];
        if (p.name != name) continue;
        // A matching name of another type ends the search with a report and -1. Setters then
        // change nothing, and getters return false or 0.
        if (p.type == type) return static_cast<int>(i);
        report("parameter \"" + p.name + "\" is of type " + parameterTypeName(p.type) + ", not " +
               parameterTypeName(type));
        return -1;
    }
    report("no " + std::string(parameterTypeName(type)) + " parameter \"" + name + "\"");
    return -1;
}

// ---- parameters ----------------------------------------------------------------------------

void Animator::setBool(const std::string& name, bool value) {
    if (int i = parameterIndex(name, AnimatorParameterType::Bool); i >= 0) values_[static_cast<size_t>(i)] = value;
}

bool Animator::getBool(const std::string& name) const {
    const int i = parameterIndex(name, AnimatorParameterType::Bool);
    return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}

void Animator::setInteger(const std::string& name, int value) {
    if (int i = parameterIndex(name, AnimatorParameterType::Int); i >= 0)
        values_[static_cast<size_t>(i)] = static_cast<float>(value);
}

int Animator::getInteger(const std::string& name) const {
    const int i = parameterIndex(name, AnimatorParameterType::Int);
    return i >= 0 ? static_cast<int>(values_[static_cast<size_t>(i)]) : 0;
}

void Animator::setFloat(const std::string& name, float value) {
    // Infinities are refused as well as NaN, so a float condition is not tested against either
    // through this setter.
    if (!std::isfinite(value)) return report("refused a float that is not a number for \"" + name + "\"");
    if (int i = parameterIndex(name, AnimatorParameterType::Float); i >= 0) values_[static_cast<size_t>(i)] = value;
}

float Animator::getFloat(const std::string& name) const {
    const int i = parameterIndex(name, AnimatorParameterType::Float);
    return i >= 0 ? values_[static_cast<size_t>(i)] : 0.0f;
}

void Animator::setTrigger(const std::string& name) {
    // The trigger stays set until a transition with a condition on it is taken or resetTrigger is
    // called.
    if (int i = parameterIndex(name, AnimatorParameterType::Trigger); i >= 0) values_[static_cast<size_t>(i)] = 1;
}

void Animator::resetTrigger(const std::string& name) {
    if (int i = parameterIndex(name, AnimatorParameterType::Trigger); i >= 0) values_[static_cast<size_t>(i)] = 0;
}

bool Animator::hasParameter(const std::string& name) const {
    // Looks at names of every type and reports nothing, so it can be used to ask before setting a
    // parameter.
    for (const AnimatorParameter& p : controller_.parameters)
        if (p.name == name) return true;
    return false;
}

// ---- states --------------------------------------------------------------------------------

const std::string& Animator::currentState() const {
    ensureCompiled();
    return current_ >= 0 ? controller_.states[static_cast<size_t>(current_)].name : kNoState;
}

bool Animator::isInState(std::string_view name) const {
    ensureCompiled();
    return current_ >= 0 && controller_.states[static_cast<size_t>(current_)].name == name;
}

float Animator::normalizedTime() const { return currentStateInfo().normalizedTime; }

AnimatorStateInfo Animator::currentStateInfo() const {
    ensureCompiled();
    if (current_ < 0) return {};
    const AnimatorState& s = controller_.states[static_cast<size_t>(current_)];
    // A state without length counts as finished at once. Otherwise the value is not wrapped: 2.5
    // seconds into a 1 second state gives 2.5.
    return {s.name, s.length, s.length > 0 ? time_ / s.length : 1.0f};
}

bool Animator::play(std::string_view state, float normalizedTime) {
    ensureCompiled();
    const int i = stateIndex(state);
    if (i < 0) {
        report("no state \"" + std::string(state) + "\" to play");
        return false;
    }
    // Playing the state that is already current leaves it and enters it again.
    if (entered_) exitCurrent();
    const float length = controller_.states[static_cast<size_t>(i)].length;
    // The start is given as a share of the length: 0.5 in a 2 second state begins at 1 second.
    // Negative and non-finite values begin at 0.
    enter(i, std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) * std::max(0.0f, length) : 0.0f);
    return true;
}

void Animator::update() {
    const float dt = world().time().deltaTime;
    if (dt <= 0) return;  // frozen with the game
    advance(dt * speed);
}

void Animator::advance(float seconds) {
    ensureCompiled();
    if (current_ < 0) return;
    // The first advance just enters the state at time 0; its seconds are not added and no update
    // hook runs, though a transition may still follow below.
    if (!entered_) {
        enter(current_, 0);
    } else {
        const AnimatorState& s = controller_.states[static_cast<size_t>(current_)];
        // With zero or negative seconds, as a negative speed gives, time and position stand still,
        // but the update hooks and the transition check still run.
        if (std::isfinite(seconds) && seconds > 0) {
            // The state's speed scales root motion along with time: 0.1 seconds at speed 2 adds
            // 0.2 to the time and moves 0.2 times rootMotion.
            const float stateSeconds = seconds * std::max(0.0f, s.speed);
            time_ += stateSeconds;
            if (applyRootMotion && s.rootMotion != Vec3(0)) transform().translate(s.rootMotion * stateSeconds);
        }
        notify(Hook::Update);
    }
    // Chosen after the update hooks, so parameters they set count in this same advance. One
    // transition at most is taken, so a chain of states needs several advances.
    if (const AnimatorTransition* t = chooseTransition()) take(*t);
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
    // A transition without conditions passes, and otherwise all of them must hold.
    for (const AnimatorCondition& c : t.conditions) {
        float v = 0;
        for (size_t k = 0; k < controller_.parameters.size(); ++k)
            if (controller_.parameters[k].name == c.parameter) v = values_[k];
        bool ok = false;
        switch (c.mode) {
        case ConditionMode::If: ok = v != 0; break;
        case ConditionMode::IfNot: ok = v == 0; break;
        case ConditionMode::Greater: ok = v > c.threshold; break;
        case ConditionMode::Less: ok = v < c.threshold; break;
        // The threshold is rounded to a whole number before comparing, so 2.4 matches a value of
        // 2.
        case ConditionMode::Equals: ok = v == std::round(c.threshold); break;
        case ConditionMode::NotEqual: ok = v != std::round(c.threshold); break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::exitTimeReached(const AnimatorTransition& t) const {
    // Because normalized time is not wrapped, an exit time of 2.5 waits for two and a half lengths
    // of the state.
    return !t.hasExitTime || currentStateInfo().normalizedTime >= t.exitTime;
}

const AnimatorTransition* Animator::chooseTransition() const {
    const std::string& here = controller_.states[static_cast<size_t>(current_)].name;
    // Any-state transitions come before those that name the current state. Unless
    // canTransitionToSelf is set they skip the current state, which a lasting condition would
    // otherwise restart on every advance.
    for (const AnimatorTransition& t : usable_)
        if (t.from.empty() && (t.canTransitionToSelf || t.to != here) && exitTimeReached(t) && conditionsHold(t))
            return &t;
    for (const AnimatorTransition& t : usable_)
        if (t.from == here && exitTimeReached(t) && conditionsHold(t)) return &t;
    return nullptr;
}

void Animator::take(const AnimatorTransition& t) {
    // Copy first: a behaviour may replace the machine while the transition runs.
    const AnimatorTransition taken = t;
    // Triggers named in the conditions are used up by the transition, while other parameters keep
    // their values. This comes before the hooks so that a trigger set again by one of them is not
    // wiped out.
    for (const AnimatorCondition& c : taken.conditions)
        for (size_t k = 0; k < controller_.parameters.size(); ++k)
            if (controller_.parameters[k].name == c.parameter &&
                controller_.parameters[k].type == AnimatorParameterType::Trigger)
                values_[k] = 0;
    exitCurrent();
    // The target is looked up by name after the exit hooks, since one of them may have replaced
    // the machine and with it the state indices.
    enter(stateIndex(taken.to), 0);
}

void Animator::enter(int state, float time) {
    // All three are set before the hooks run, so a behaviour that asks for the current state, or
    // calls play, finds the new one in force.
    current_ = state;
    time_ = time;
    entered_ = true;
    notify(Hook::Enter);
}

void Animator::exitCurrent() {
    // The hooks run first, while the state being left is still current and marked as entered.
    notify(Hook::Exit);
    entered_ = false;
}

void Animator::notify(Hook hook) {
    if (current_ < 0) return;
    // Taken once, so every behaviour in this round is matched against the state it began with,
    // even if a hook moves the machine on.
    const AnimatorStateInfo info = currentStateInfo();
    // By index: a behaviour may attach another while it runs, or replace the machine (which
    // remakes the file's behaviours); the one running is held until its hook returns.
    for (const std::vector<Attached>* list : {&fileBehaviours_, &behaviours_})
        for (size_t i = 0; i < list->size(); ++i) {
            if ((*list)[i].state != info.name) continue;
            const std::shared_ptr<StateBehaviour> b = (*list)[i].behaviour;
            switch (hook) {
            case Hook::Enter: b->onStateEnter(*this, info); break;
            case Hook::Update: b->onStateUpdate(*this, info); break;
            case Hook::Exit: b->onStateExit(*this, info); break;
            }
        }
}

} // namespace rr
