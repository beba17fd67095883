#pragma once
// The rider figure built from primitive shapes under a rider object whose origin sits on the
// seat: Hips / Torso / Head, arms on the torso's shoulders and legs on the hips, each a pivot
// object the poses turn with a scaled mesh child, and the end points LeftHand, RightHand,
// LeftFoot and RightFoot at the limbs' tips (what the rider's IK puts on the bars and pegs).
// A look tells riders apart: colours, a cape and a chest emblem, and a build that makes the
// body and limbs thicker or slimmer (never longer: the hands and feet still reach the bars
// and pegs).
#include "engine/core/Math.h"

namespace rr {

class GameObject;

inline constexpr float kRiderArmLength = 0.58f;
inline constexpr float kRiderLegLength = 0.82f;

struct RiderLook {
    Color suit{0.85f, 0.1f, 0.1f, 1};
    Color helmet{0.95f, 0.95f, 0.95f, 1};
    Color gloves{0.12f, 0.12f, 0.12f, 1};  // the gloves and the boots
    Color cape{0, 0, 0, 0};    // alpha 0: no cape
    Color emblem{0, 0, 0, 0};  // alpha 0: no emblem
    float build = 1;           // thickness of the body and limbs, 1 as designed
};

// Adds the figure's objects under `rider`; does nothing when it already has a "Hips" child.
void buildRiderFigure(GameObject& rider, const RiderLook& look);
inline void buildRiderFigure(GameObject& rider, const Color& suit, const Color& helmet) {
    buildRiderFigure(rider, RiderLook{.suit = suit, .helmet = helmet});
}

} // namespace rr
