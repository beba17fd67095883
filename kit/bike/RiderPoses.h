#pragma once
// The rider figure's poses and the state machine that picks them. A pose gives the local
// rotation (Euler degrees) of each limb pivot of the figure RiderFigure.h builds.
#include <array>
#include <string_view>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Math.h"

namespace rr {

// The limb pivots a pose turns, in the order of RiderPose::limbs.
inline constexpr std::array<const char*, 6> kRiderLimbs{"Hips/Torso", "Hips/Torso/Head", "Hips/Torso/LeftArm",
                                                        "Hips/Torso/RightArm", "Hips/LeftLeg", "Hips/RightLeg"};

struct RiderPose {
    const char* name;
    std::array<Vec3, kRiderLimbs.size()> limbs;
};

// The pose named like a state of the rider's machine, or null.
const RiderPose* riderPose(std::string_view name);

// "Ride" (the default), "Fly" while "inFlyMode", "Thrown" while "thrown", and four stunts taken
// from Ride when "actionRequired" is set, by "actionState" / "animationNumber": 1/1 "Superman",
// 1/2 "NoHander", 2/1 "NacNac", 2/2 "HeelClicker". A stunt lasts its length and returns to Ride.
AnimatorController riderStateMachine();
// The stunt states, which consume "actionRequired" as they start.
bool isStuntState(std::string_view name);

} // namespace rr
