/*
 * Holds fixed limb rotations for a rider and builds the state graph that chooses between poses.
 * The two are linked by name alone: a pose is found by the string of its state. The stunt table
 * feeds the stunt states, their transitions and the stunt test, so those stay in step, while a new
 * stunt also needs a pose of the same name.
 */
#include "kit/bike/RiderPoses.h"

namespace rr {

namespace {

using P = AnimatorParameterType;

// Torso, head, left arm, right arm, left leg, right leg. Arms and legs hang along -Y from their
// pivots; +X turns bring a hanging limb backwards and lean the torso forwards, +Z swings a
// hanging limb to the right.
constexpr RiderPose kPoses[] = {
    {"Ride", {{{30, 0, 0}, {-25, 0, 0}, {-65, 0, -8}, {-65, 0, 8}, {-55, 0, -6}, {-55, 0, 6}}}},
    {"Fly", {{{75, 0, 0}, {-60, 0, 0}, {-165, 0, -10}, {-165, 0, 10}, {15, 0, -8}, {15, 0, 8}}}},
    {"Thrown", {{{-20, 0, 15}, {10, 0, 0}, {0, 0, -135}, {0, 0, 135}, {-20, 0, -35}, {-10, 0, 30}}}},
    {"Superman", {{{70, 0, 0}, {-55, 0, 0}, {-150, 0, -5}, {-150, 0, 5}, {75, 0, -10}, {75, 0, 10}}}},
    {"NoHander", {{{0, 0, 0}, {-10, 0, 0}, {0, 0, -100}, {0, 0, 100}, {-60, 0, -10}, {-60, 0, 10}}}},
    {"NacNac", {{{20, 25, 0}, {-15, -25, 0}, {-65, 0, -8}, {-65, 0, 8}, {-40, 0, 75}, {-55, 0, 6}}}},
    {"HeelClicker", {{{10, 0, 0}, {-15, 0, 0}, {-70, 0, -8}, {-70, 0, 8}, {-125, 0, 8}, {-125, 0, -8}}}},
};

struct Stunt {
    const char* state;
    int actionState;
    int animationNumber;
};
constexpr Stunt kStunts[] = {{"Superman", 1, 1}, {"NoHander", 1, 2}, {"NacNac", 2, 1}, {"HeelClicker", 2, 2}};

} // namespace

// The match is exact, case included. The pointer leads into a constant table, so the caller does
// not own it and it stays valid for the whole run.
const RiderPose* riderPose(std::string_view name) {
    for (const RiderPose& p : kPoses)
        if (name == p.name) return &p;
    return nullptr;
}

bool isStuntState(std::string_view name) {
    for (const Stunt& s : kStunts)
        if (name == s.state) return true;
    return false;
}

AnimatorController riderStateMachine() {
    AnimatorController c;
    c.parameter("actionState", P::Int)
        .parameter("animationNumber", P::Int)
        .parameter("actionRequired", P::Bool)
        .parameter("inFlyMode", P::Bool)
        .parameter("thrown", P::Bool);
    c.state("Ride").state("Fly").state("Thrown");
    for (const Stunt& s : kStunts) c.state(s.state, 2.5f, false);
    c.defaultState = "Ride";

    c.transition("", "Thrown").when("thrown");
    // Without the second condition, both this and the Thrown transition would match while both
    // flags are set.
    c.transition("", "Fly").when("inFlyMode").when("thrown", ConditionMode::IfNot);
    c.transition("Thrown", "Ride").when("thrown", ConditionMode::IfNot);
    c.transition("Fly", "Ride").when("inFlyMode", ConditionMode::IfNot);
    for (const Stunt& s : kStunts) {
        // The number pairs in the table differ, so at most one stunt matches: 2 and 1 give NacNac.
        // Starting from Ride keeps stunts from breaking into Fly or Thrown.
        c.transition("Ride", s.state)
            .when("actionRequired")
            .when("actionState", ConditionMode::Equals, static_cast<float>(s.actionState))
            .when("animationNumber", ConditionMode::Equals, static_cast<float>(s.animationNumber));
        c.transition(s.state, "Ride").exitAt(1);
    }
    return c;
}

} // namespace rr
