#pragma once
// The on-foot figure of a character: the same rider figure a bike carries (kit/bike
// RiderFigure), in the character's look, standing on a "Figure" child at hip height, and
// posed every frame from the ThirdPersonCharacter beside it: idle, walk and run blended by the
// ground speed, with the stride in step with it, and a jump pose blended in while airborne.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rr {

template <class T>
class TypeInfo;
class ThirdPersonCharacter;

// How far each limb turns at the peak of a stride (degrees), and the body's lean and bob.
struct FigurePose {
    float legSwing = 0;
    float armSwing = 0;
    float legLift = 0;   // both thighs forward, for the jump's tuck
    float armRaise = 0;  // both arms forward and up
    float lean = 0;      // the torso forward
    float bob = 0;       // metres up and down per step
};

class CharacterFigure : public Behaviour {
public:
    static void describe(TypeInfo<CharacterFigure>& t);

    // The look, with the same names and meaning as the rider's on a bike.
    Color suitColor{0.85f, 0.1f, 0.1f, 1};
    Color helmetColor{0.95f, 0.95f, 0.95f, 1};
    Color gloveColor{0.12f, 0.12f, 0.12f, 1};
    Color capeColor{0, 0, 0, 0};
    Color emblemColor{0, 0, 0, 0};
    float build = 1;
    float hipHeight = -0.03f;   // of the hips above the object's origin (the capsule's centre)
    float strideLength = 1.4f;  // metres per full cycle of both legs at walking speed
    float blendRate = 8;        // how fast the pose follows, per second

    void awake() override;
    void update() override;

    // The pose that weighs most now: "Idle", "Walk", "Run" or "Jump".
    std::string dominantPose() const;
    // The blended pose drawn last.
    const FigurePose& pose() const { return pose_; }

private:
    void apply(float phase);

    Ref<ThirdPersonCharacter> character_;
    float idle_ = 1, walk_ = 0, run_ = 0, jump_ = 0;  // weights, summing to 1
    float phase_ = 0;
    FigurePose pose_;
};

} // namespace rr
