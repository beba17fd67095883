#pragma once
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"

namespace rr {

class Animator;
template <class T>
class TypeInfo;

// What a behaviour is told about the state it is attached to.
struct AnimatorStateInfo {
    std::string name;
    float length = 1;
    float normalizedTime = 0;  // seconds in the state / length; keeps counting past 1
};

// Code attached to one state of an Animator by the component that owns the figure. Enter comes
// on the frame the state is entered, Update on every later frame it stays, Exit on the frame it
// is left (before the next state's Enter).
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    virtual void onStateEnter(Animator&, const AnimatorStateInfo&) {}
    virtual void onStateUpdate(Animator&, const AnimatorStateInfo&) {}
    virtual void onStateExit(Animator&, const AnimatorStateInfo&) {}
};

// Runs an animation state machine on scaled game time: it stands still at time scale 0 and
// while the component is disabled (the parameters can still be set). Each frame the current
// state's time moves on by deltaTime × speed × the state's speed, then the first transition
// whose conditions hold is taken (any-state transitions first, then the current state's, in
// their order); taking it consumes the triggers it tested. At most one transition a frame.
//
// The machine is the registered field "controller"; code that builds one calls setController.
// Naming a parameter the machine does not have (or of another type) is logged once per name
// and otherwise ignored.
class Animator : public Behaviour {
public:
    static void describe(TypeInfo<Animator>& t);

    void update() override;

    // Replaces the machine; the parameters take their defaults and the default state is entered
    // on the next frame. Attached behaviours stay.
    void setController(AnimatorController controller);
    const AnimatorController& controller() const { return controller_; }

    float speed = 1;
    // Whether the states' root motion moves the object (AnimatorState::rootMotion).
    bool applyRootMotion = true;

    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    void setInteger(const std::string& name, int value);
    int getInteger(const std::string& name) const;
    void setFloat(const std::string& name, float value);
    float getFloat(const std::string& name) const;
    // A trigger stays set until a transition that tests it is taken, or it is reset.
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    bool hasParameter(const std::string& name) const;

    // The current state's name ("" when the machine has no states).
    const std::string& currentState() const;
    bool isInState(std::string_view name) const;
    float normalizedTime() const;
    AnimatorStateInfo currentStateInfo() const;
    // Jumps to `state` at once (Exit and Enter run now). False, logged, when there is none.
    bool play(std::string_view state, float normalizedTime = 0);

    // Attaches a behaviour to the named state; the animator owns it. (A scene file attaches
    // them in the machine's states: AnimatorState::behaviours.)
    template <class B, class... Args>
    B& addBehaviour(std::string state, Args&&... args) {
        auto b = std::make_shared<B>(std::forward<Args>(args)...);
        B& ref = *b;
        behaviours_.push_back({std::move(state), std::move(b)});
        return ref;
    }

    // Moves the machine on by `seconds` of state time; update() calls it with the frame's.
    void advance(float seconds);

private:
    struct Attached {
        std::string state;
        std::shared_ptr<StateBehaviour> behaviour;  // shared: a hook may replace the machine
    };
    enum class Hook { Enter, Update, Exit };

    // Checks the machine and resolves its names; drops (and logs) what refers to nothing.
    void compile() const;
    void ensureCompiled() const {
        if (!compiled_) compile();
    }
    void report(const std::string& message) const;
    // The index of parameter `name` of `type`, or -1 (reported once).
    int parameterIndex(const std::string& name, AnimatorParameterType type) const;
    int stateIndex(std::string_view name) const;
    bool conditionsHold(const AnimatorTransition& t) const;
    bool exitTimeReached(const AnimatorTransition& t) const;
    const AnimatorTransition* chooseTransition() const;
    void take(const AnimatorTransition& t);
    void enter(int state, float time);
    void exitCurrent();
    void notify(Hook hook);

    AnimatorController controller_;

    // The checked machine, worked out on first use (a scene file or a copy sets the field
    // directly), hence mutable.
    mutable bool compiled_ = false;
    mutable std::vector<AnimatorTransition> usable_;
    mutable std::vector<float> values_;  // one per parameter; bools and triggers 0 or 1
    mutable int current_ = -1;
    mutable std::set<std::string, std::less<>> reported_;  // names already logged
    mutable std::vector<Attached> fileBehaviours_;  // made from the machine's states

    float time_ = 0;        // seconds in the current state
    bool entered_ = false;  // the current state's Enter has run
    std::vector<Attached> behaviours_;
};

} // namespace rr
