#pragma once
// The rider figure built from primitive shapes under a rider object whose origin sits on the
// seat: Hips / Torso / Head, arms on the torso's shoulders and legs on the hips, each a pivot
// object the poses turn with a scaled mesh child, and the end points LeftHand, RightHand,
// LeftFoot and RightFoot at the limbs' tips (what the rider's IK puts on the bars and pegs).
#include "engine/core/Math.h"

namespace rr {

class GameObject;

inline constexpr float kRiderArmLength = 0.58f;
inline constexpr float kRiderLegLength = 0.82f;

// Adds the figure's objects under `rider`; does nothing when it already has a "Hips" child.
void buildRiderFigure(GameObject& rider, const Color& suit, const Color& helmet);

} // namespace rr
