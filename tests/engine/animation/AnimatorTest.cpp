// The Animator's parameters, transitions, triggers, behaviours and clock.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "tests/support/TestWorld.h"

namespace rr {
namespace {

using P = AnimatorParameterType;

// Writes each hook it gets as "<state>.<hook>" into a shared list.
class Recorder : public StateBehaviour {
public:
    explicit Recorder(std::vector<std::string>& out) : out_(out) {}
    void onStateEnter(Animator&, const AnimatorStateInfo& s) override { out_.push_back(s.name + ".enter"); }
    void onStateUpdate(Animator&, const AnimatorStateInfo& s) override { out_.push_back(s.name + ".update"); }
    void onStateExit(Animator&, const AnimatorStateInfo& s) override { out_.push_back(s.name + ".exit"); }

private:
    // Kept by reference so that several recorders can share one list, which then shows the order
    // of hooks across states. The list has to exist for as long as hooks may arrive.
    std::vector<std::string>& out_;
};

struct AnimatorFixture : ::testing::Test {
    test::TestWorld w;
    // Null until `make` is called, and afterwards the animator made last.
    Animator* anim = nullptr;

    Animator& make(AnimatorController c) {
        // The name "figure" appears in the log lines the tests expect. The world owns the object,
        // so the returned reference is valid only while that object lives.
        anim = w->createObject("figure").addComponent<Animator>();
        anim->setController(std::move(c));
        return *anim;
    }
};

TEST_F(AnimatorFixture, ParametersKeepTheirKindAndUnknownNamesAreLoggedOnce) {
    AnimatorController c;
    // Defaults are passed as numbers whatever the kind, so 1 stands for true on a bool.
    c.parameter("flag", P::Bool, 1).parameter("count", P::Int, 3).parameter("ratio", P::Float, 0.5f);
    c.parameter("go", P::Trigger).state("Idle");
    Animator& a = make(c);
    EXPECT_TRUE(a.getBool("flag"));
    EXPECT_EQ(a.getInteger("count"), 3);
    EXPECT_FLOAT_EQ(a.getFloat("ratio"), 0.5f);

    a.setBool("flag", false);
    a.setInteger("count", -4);
    a.setFloat("ratio", 2.25f);
    EXPECT_FALSE(a.getBool("flag"));
    EXPECT_EQ(a.getInteger("count"), -4);
    EXPECT_FLOAT_EQ(a.getFloat("ratio"), 2.25f);

    // A wrong kind or an unknown name changes nothing and is reported once.
    a.setInteger("flag", 1);
    // Repeated on purpose: the count of 1 below shows that the second attempt logs nothing. Had
    // the value been converted instead of refused, "flag" would now read true.
    a.setInteger("flag", 1);
    a.setBool("missing", true);
    // Not a number is refused too, even though the kind is right, and "ratio" keeps its 2.25.
    a.setFloat("ratio", std::nanf(""));
    EXPECT_FALSE(a.getBool("flag"));
    // Reading an unknown name gives false instead of failing; `hasParameter` is the way to tell a
    // missing parameter from a false one.
    EXPECT_FALSE(a.getBool("missing"));
    EXPECT_FLOAT_EQ(a.getFloat("ratio"), 2.25f);
    EXPECT_TRUE(a.hasParameter("go"));
    EXPECT_FALSE(a.hasParameter("missing"));
    const auto lines = w.log.captured();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Animator on figure: parameter \"flag\" is of type bool, not int"), 1);
    EXPECT_TRUE(w.log.contains("Animator on figure: no bool parameter \"missing\""));
}

// One condition on one parameter, and whether the transition it guards is taken.
struct ConditionCase {
    const char* name;
    P type;
    ConditionMode mode;
    // Has no part in If and IfNot, whose cases pass 0.
    float threshold;
    // Held as a float for each kind: the test turns it into a bool by comparing with 0 and into an
    // int by a cast.
    float value;
    bool taken;
};

class ConditionModes : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(ConditionModes, GuardTheTransition) {
    const ConditionCase& k = GetParam();
    test::TestWorld w;
    AnimatorController c;
    c.parameter("p", k.type).state("A").state("B");
    c.transition("A", "B").when("p", k.mode, k.threshold);
    auto* a = w->createObject("o").addComponent<Animator>();
    a->setController(c);
    // The setter has to match the parameter's kind, because a setter of the wrong kind changes
    // nothing and the case would then test the default value.
    if (k.type == P::Bool) a->setBool("p", k.value != 0);
    else if (k.type == P::Int) a->setInteger("p", static_cast<int>(k.value));
    else a->setFloat("p", k.value);
    w.frames(2);
    EXPECT_EQ(a->isInState("B"), k.taken);
    // Checked as well as B, so that a machine in no state at all does not pass for a transition
    // that was not taken.
    EXPECT_EQ(a->isInState("A"), !k.taken);
}

// Both sides of each mode are covered. The pairs with value equal to threshold, 0.5 with 0.5 and 2
// with 2, show that Greater and Less are strict.
INSTANTIATE_TEST_SUITE_P(
    Animator, ConditionModes,
    ::testing::Values(ConditionCase{"ifSet", P::Bool, ConditionMode::If, 0, 1, true},
                      ConditionCase{"ifClear", P::Bool, ConditionMode::If, 0, 0, false},
                      ConditionCase{"ifNotClear", P::Bool, ConditionMode::IfNot, 0, 0, true},
                      ConditionCase{"ifNotSet", P::Bool, ConditionMode::IfNot, 0, 1, false},
                      ConditionCase{"greaterAbove", P::Float, ConditionMode::Greater, 0.5f, 0.6f, true},
                      ConditionCase{"greaterEqual", P::Float, ConditionMode::Greater, 0.5f, 0.5f, false},
                      ConditionCase{"lessBelow", P::Int, ConditionMode::Less, 2, 1, true},
                      ConditionCase{"lessEqual", P::Int, ConditionMode::Less, 2, 2, false},
                      ConditionCase{"equalsSame", P::Int, ConditionMode::Equals, 3, 3, true},
                      ConditionCase{"equalsOther", P::Int, ConditionMode::Equals, 3, 4, false},
                      ConditionCase{"notEqualOther", P::Int, ConditionMode::NotEqual, 3, 4, true},
                      ConditionCase{"notEqualSame", P::Int, ConditionMode::NotEqual, 3, 3, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorFixture, TakingATransitionConsumesOnlyTheTriggersItTested) {
    AnimatorController c;
    c.parameter("jump", P::Trigger).parameter("land", P::Trigger).parameter("open", P::Bool);
    c.state("Ride").state("Air").state("Done");
    // Both directions between Ride and Air test the same trigger, so one that was not used up
    // would bounce the machine back.
    c.transition("Ride", "Air").when("jump");
    c.transition("Air", "Ride").when("jump");
    c.transition("Air", "Done").when("open").when("land");
    Animator& a = make(c);
    a.setTrigger("land");  // tested only together with "open", so it waits
    w.frames(3);
    EXPECT_TRUE(a.isInState("Ride"));

    a.setTrigger("jump");
    w.frames(1);
    EXPECT_TRUE(a.isInState("Air"));
    w.frames(3);  // consumed: it does not carry the machine straight back
    EXPECT_TRUE(a.isInState("Air"));

    a.setTrigger("jump");
    // Withdraws the trigger before a frame can see it; otherwise Air would go back to Ride.
    a.resetTrigger("jump");
    w.frames(2);
    EXPECT_TRUE(a.isInState("Air"));

    // "land" has been pending since the start and outlived the jump, which did not test it.
    // Setting "open" therefore completes the pair, and one frame is enough to reach Done.
    a.setBool("open", true);
    w.frames(1);
    EXPECT_TRUE(a.isInState("Done"));
}

TEST_F(AnimatorFixture, BehavioursHearEnterUpdateAndExitInOrder) {
    AnimatorController c;
    c.parameter("go", P::Bool).state("A").state("B");
    c.transition("A", "B").when("go");
    Animator& a = make(c);
    std::vector<std::string> log;
    a.addBehaviour<Recorder>("A", log);
    a.addBehaviour<Recorder>("B", log);

    // The first frame only enters A; its first update comes with the second.
    w.frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"A.enter", "A.update"}));
    a.setBool("go", true);
    // In the first of these frames A is still updated before it is left, and B is entered at once.
    // B's own first update waits for the next frame.
    w.frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"A.enter", "A.update", "A.update", "A.exit", "B.enter", "B.update"}));

    log.clear();
    // `play` switches inside the call, hooks included, without waiting for a frame or a
    // transition. An unknown state returns false and leaves the current one alone.
    EXPECT_TRUE(a.play("A"));
    EXPECT_EQ(log, (std::vector<std::string>{"B.exit", "A.enter"}));
    EXPECT_FALSE(a.play("Nowhere"));
    EXPECT_TRUE(a.isInState("A"));
}

TEST_F(AnimatorFixture, NormalizedTimeFollowsLengthAndSpeedsAndGatesExitTime) {
    AnimatorController c;
    c.state("Wheelie", 2, false, 0.5f).state("Ride");
    c.transition("Wheelie", "Ride").exitAt(1.5f);
    Animator& a = make(c);
    // Two seconds of state time per second over a length of 2 s make the normalized time grow by 1
    // per second, or 1/60 per frame. The entering frame does not count, so 31 frames give 30/60
    // and 89 frames give 88/60.
    a.speed = 4;  // with the state's 0.5: two seconds of state time per second
    w.frames(1);  // enters at 0
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0);
    w.frames(30);
    EXPECT_NEAR(a.normalizedTime(), 0.5f, 1e-4f);
    w.frames(58);  // normalized time past 1 on a state that does not loop: still counting
    EXPECT_NEAR(a.normalizedTime(), 88.0f / 60.0f, 1e-4f);
    // This makes 89/60, about 1.483, still short of the exit time 1.5.
    w.frames(1);
    EXPECT_TRUE(a.isInState("Wheelie"));
    w.frames(2);  // 1.5 reached
    EXPECT_TRUE(a.isInState("Ride"));
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0);
}

TEST_F(AnimatorFixture, StandsStillAtTimeScaleZeroAndWhileDisabled) {
    AnimatorController c;
    c.parameter("go", P::Trigger).state("A", 1).state("B");
    c.transition("A", "B").when("go");
    Animator& a = make(c);
    std::vector<std::string> log;
    a.addBehaviour<Recorder>("A", log);
    // One frame to enter and 30 to advance: 0.5 s of a state 1 s long.
    w.frames(31);
    const float t = a.normalizedTime();
    EXPECT_NEAR(t, 0.5f, 1e-4f);

    w->time().timeScale = 0;
    // Set while time stands still, the trigger has to survive both pauses to bring about the
    // change at the end.
    a.setTrigger("go");
    // Comparing the number of hooks shows that updates stop as well, not just the clock.
    const size_t hooks = log.size();
    w.frames(20);
    EXPECT_FLOAT_EQ(a.normalizedTime(), t);
    EXPECT_TRUE(a.isInState("A"));
    EXPECT_EQ(log.size(), hooks);

    // Time runs again before the component is disabled, so in the next five frames only the
    // disabling holds the machine back. The first frame after it is enabled takes the waiting
    // trigger.
    w->time().timeScale = 1;
    a.setEnabled(false);
    w.frames(5);
    EXPECT_TRUE(a.isInState("A"));
    a.setEnabled(true);
    w.frames(1);
    EXPECT_TRUE(a.isInState("B"));
}

TEST_F(AnimatorFixture, AnyStateTransitionsComeFirstAndReenterOnlyWhenAllowed) {
    AnimatorController c;
    c.parameter("crash", P::Bool).parameter("next", P::Bool).state("Ride").state("Other").state("Crash");
    // An empty source name makes the transition apply from any state.
    c.transition("", "Crash").when("crash");
    c.transition("Ride", "Other").when("next");
    Animator& a = make(c);
    std::vector<std::string> log;
    a.addBehaviour<Recorder>("Crash", log);
    a.setBool("crash", true);
    a.setBool("next", true);
    w.frames(3);
    EXPECT_TRUE(a.isInState("Crash"));
    // "crash" stays true throughout, yet there is a single enter: by default the state is not
    // entered again from itself.
    EXPECT_EQ(log, (std::vector<std::string>{"Crash.enter", "Crash.update", "Crash.update"}));

    // The animator works on its own copy of the controller, so the change takes effect only
    // through `setController`. The recorder added earlier still hears the state afterwards.
    c.transitions[0].canTransitionToSelf = true;
    a.setController(c);
    a.setBool("crash", true);
    log.clear();
    w.frames(3);
    // The condition stays true, so each of the three frames enters Crash once.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Crash.enter"), 3);
}

TEST_F(AnimatorFixture, TransitionsThatNameNothingAreDroppedAndLogged) {
    AnimatorController c;
    c.parameter("flag", P::Bool).parameter("level", P::Float).state("A").state("B");
    // Starting in B means the three faulty transitions that leave B would have their chance in
    // each frame if they were kept.
    c.defaultState = "B";
    c.transition("A", "Nowhere");
    c.transition("Ghost", "A");
    c.transition("B", "A").when("missing");
    c.transition("B", "A").when("level", ConditionMode::Equals, 1);
    c.transition("B", "A").when("flag", ConditionMode::Greater, 0);
    Animator& a = make(c);
    // These values would satisfy the Equals and Greater conditions if they were tested, so staying
    // in B shows that the transitions themselves were dropped.
    a.setFloat("level", 1);
    a.setBool("flag", true);
    w.frames(3);
    EXPECT_TRUE(a.isInState("B"));
    EXPECT_TRUE(w.log.contains("Animator on figure: transition A -> Nowhere is ignored: no state \"Nowhere\""));
    EXPECT_TRUE(w.log.contains("Animator on figure: transition Ghost -> A is ignored: no state \"Ghost\""));
    EXPECT_TRUE(w.log.contains("Animator on figure: transition B -> A is ignored: no parameter \"missing\""));
    EXPECT_TRUE(w.log.contains(
        "Animator on figure: transition B -> A is ignored: parameter \"level\" is of type float and cannot be tested with "
        "equals"));
    EXPECT_TRUE(w.log.contains(
        "Animator on figure: transition B -> A is ignored: parameter \"flag\" is of type bool and cannot be tested with "
        "greater"));

    // Without a controller there is no state: the current name is empty, but the empty name does
    // not count as a state to be in.
    Animator& empty = *w->createObject("empty").addComponent<Animator>();
    w.frames(1);
    EXPECT_EQ(empty.currentState(), "");
    EXPECT_FALSE(empty.isInState(""));
}

} // namespace
} // namespace rr

namespace rr {
namespace {

struct RootMotionCase {
    const char* name;
    float stateSpeed;
    float animatorSpeed;
    bool apply;
    float travelled;  // metres along the object's own forward in one second
};

TEST_F(AnimatorFixture, RootMotionMovesTheObjectAlongItsOwnAxesAtTheStatesPaceWhenApplied) {
    // The expected distance is the root motion of 2 multiplied by both speeds over one second: 2 x
    // 2 x 1 = 4 for the faster state and 2 x 1 x 0.5 = 1 for the slower animator.
    const RootMotionCase cases[] = {
        {"applied", 1, 1, true, 2},
        {"a state played twice as fast", 2, 1, true, 4},
        {"an animator at half speed", 1, 0.5f, true, 1},
        {"switched off", 1, 1, false, 0},
    };
    // Each round adds another figure to the same world. The earlier ones go on moving, but the
    // distance is measured on the new object's own transform.
    for (const RootMotionCase& c : cases) {
        AnimatorController m;
        m.state("Lunge", 1, true, c.stateSpeed);
        m.states[0].rootMotion = {0, 0, 2};
        Animator& a = make(m);
        a.speed = c.animatorSpeed;
        a.applyRootMotion = c.apply;
        Transform& t = a.transform();
        // Turned so that its own forward is not the world's: motion applied along world axes would
        // show up in z, which has to stay 0.
        t.setEulerAngles({0, 90, 0});  // facing +X
        const Vec3 from = t.position();
        // The remaining 60 frames make up one second. Even at 1 m per second a frame covers about
        // 0.017 m, more than the tolerance, so a miscounted frame would show.
        w.frames(61);  // the first frame enters the state
        const Vec3 moved = t.position() - from;
        EXPECT_NEAR(moved.x, c.travelled, 0.01f) << c.name;
        EXPECT_NEAR(moved.z, 0, 0.01f) << c.name;
    }
}

} // namespace
} // namespace rr
