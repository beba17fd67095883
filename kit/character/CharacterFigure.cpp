/*
 * Animates a limbed figure by calculation. An update turns the character's speed and ground
 * contact into target weights for four fixed poses, eases the stored weights towards them, mixes
 * the poses and applies the result with a sine of the stride phase. The weights, the phase and the
 * last mix carry over between frames. Limbs are looked up by path on each apply, and a missing one
 * is skipped.
 */
#include "kit/character/CharacterFigure.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/TypeInfo.h"
#include "kit/bike/RiderFigure.h"
#include "kit/character/ThirdPersonCharacter.h"

namespace rr {

namespace {

constexpr FigurePose kIdle{.legSwing = 0, .armSwing = 3, .legLift = 0, .armRaise = 6, .lean = 0, .bob = 0.008f};
constexpr FigurePose kWalk{.legSwing = 28, .armSwing = 24, .legLift = 0, .armRaise = 4, .lean = 4, .bob = 0.03f};
constexpr FigurePose kRun{.legSwing = 52, .armSwing = 48, .legLift = 8, .armRaise = 30, .lean = 14, .bob = 0.06f};
constexpr FigurePose kJump{.legSwing = 12, .armSwing = 0, .legLift = 38, .armRaise = 110, .lean = -4, .bob = 0};

// A plain weighted sum: the weights must add up to 1, or the angles come out scaled.
FigurePose mix(const FigurePose& a, float wa, const FigurePose& b, float wb, const FigurePose& c, float wc,
               const FigurePose& d, float wd) {
    auto blend = [&](float FigurePose::*f) { return a.*f * wa + b.*f * wb + c.*f * wc + d.*f * wd; };
    return {blend(&FigurePose::legSwing), blend(&FigurePose::armSwing), blend(&FigurePose::legLift),
            blend(&FigurePose::armRaise), blend(&FigurePose::lean),     blend(&FigurePose::bob)};
}

// A negative X turn swings a hanging limb forward.
void swing(Transform* limb, float forwardDegrees) {
    if (limb) limb->setLocalRotation(fromEuler({-forwardDegrees, 0, 0}));
}

// Moves by at most step and lands on the target instead of overshooting. The step must not be
// negative, as clamp needs its bounds in order.
float approach(float value, float target, float step) {
    return value + std::clamp(target - value, -step, step);
}

} // namespace

void CharacterFigure::describe(TypeInfo<CharacterFigure>& t) {
    using F = CharacterFigure;
    t.field("suitColor", &F::suitColor)
        .field("helmetColor", &F::helmetColor)
        .field("gloveColor", &F::gloveColor)
        .field("capeColor", &F::capeColor)
        .field("emblemColor", &F::emblemColor)
        .field("build", &F::build)
        .field("hipHeight", &F::hipHeight)
        .field("strideLength", &F::strideLength)
        .field("blendRate", &F::blendRate);
}

void CharacterFigure::awake() {
    Transform& self = transform();
    // A "Figure" child that already exists is kept as it is, and the look fields then have no
    // effect on it.
    if (!self.find("Figure")) {
        GameObject& figure = world().createObject("Figure", &self);
        figure.transform().setLocalPosition({0, hipHeight, 0});
        buildRiderFigure(figure, {.suit = suitColor,
                                  .helmet = helmetColor,
                                  .gloves = gloveColor,
                                  .cape = capeColor,
                                  .emblem = emblemColor,
                                  .build = build});
    }
    character_ = Ref<ThirdPersonCharacter>(gameObject().getComponent<ThirdPersonCharacter>());
    apply(0);
}

std::string CharacterFigure::dominantPose() const {
    // On equal weights the order of the tests below decides: Jump, Run, Walk, then Idle.
    const float most = std::max({idle_, walk_, run_, jump_});
    if (most == jump_) return "Jump";
    if (most == run_) return "Run";
    if (most == walk_) return "Walk";
    return "Idle";
}

void CharacterFigure::update() {
    const float dt = world().time().deltaTime;
    if (dt <= 0) return;
    float speed = 0, walkSpeed = 2.2f, runSpeed = 5.5f;
    bool airborne = false;
    if (const ThirdPersonCharacter* c = character_.get()) {
        speed = c->planarSpeed();
        // These floors keep the divisions below away from zero, even when both speeds are set
        // equal or to 0.
        walkSpeed = std::max(c->walkSpeed, 0.1f);
        runSpeed = std::max(c->runSpeed, walkSpeed + 0.1f);
        airborne = !c->grounded();
    }
    // Targets: idle to walk up to walking speed, walk to run above it.
    float tIdle = 0, tWalk = 0, tRun = 0;
    if (speed <= walkSpeed) {
        tWalk = speed / walkSpeed;
        tIdle = 1 - tWalk;
    } else {
        // With walking at 2.2 and running at 5.5, a speed of 3.85 gives half walk and half run;
        // above 5.5 it stays at full run.
        tRun = std::min(1.0f, (speed - walkSpeed) / (runSpeed - walkSpeed));
        tWalk = 1 - tRun;
    }
    const float tJump = airborne ? 1.0f : 0.0f;
    const float step = blendRate * dt;
    // Jump moves first and faster, as the ground poses aim for the share it leaves. Easing them
    // separately can miss a sum of 1: from pure idle with a step of 0.1, a standing jump gives
    // 0.15 and idle 0.9, which the division brings to about 0.14 and 0.86.
    jump_ = approach(jump_, tJump, step * 1.5f);
    idle_ = approach(idle_, tIdle * (1 - jump_), step);
    walk_ = approach(walk_, tWalk * (1 - jump_), step);
    run_ = approach(run_, tRun * (1 - jump_), step);
    const float sum = idle_ + walk_ + run_ + jump_;
    if (sum > 1e-4f) {
        idle_ /= sum, walk_ /= sum, run_ /= sum, jump_ /= sum;
    } else {
        idle_ = 1;
    }
    // The stride keeps the feet in step with the ground: longer strides when running.
    const float stride = strideLength * (1 + run_ * 0.6f);
    // Walking at 2.2 with a stride of 1.4 gives about 1.57 cycles a second.
    const float cycles = speed > 0.05f ? speed / stride : 0.4f;  // standing: a slow breath
    phase_ = std::fmod(phase_ + dt * cycles * 2 * glm::pi<float>(), 2 * glm::pi<float>());
    pose_ = mix(kIdle, idle_, kWalk, walk_, kRun, run_, kJump, jump_);
    apply(phase_);
}

void CharacterFigure::apply(float phase) {
    Transform* figure = transform().find("Figure");
    if (!figure) return;
    const float s = std::sin(phase);
    // The signs bring the left leg and the right arm forward together. The smaller lift on the
    // right leg makes the jump's tuck uneven: 38 degrees against 15.2.
    swing(figure->find("Hips/LeftLeg"), pose_.legLift + pose_.legSwing * s);
    swing(figure->find("Hips/RightLeg"), pose_.legLift * 0.4f - pose_.legSwing * s);
    swing(figure->find("Hips/Torso/LeftArm"), pose_.armRaise - pose_.armSwing * s);
    swing(figure->find("Hips/Torso/RightArm"), pose_.armRaise + pose_.armSwing * s);
    if (Transform* torso = figure->find("Hips/Torso")) torso->setLocalRotation(fromEuler({pose_.lean, 0, 0}));
    // The absolute cosine peaks twice per cycle, as the legs pass each other, and is 0 when they
    // are furthest apart.
    figure->setLocalPosition({0, hipHeight + pose_.bob * std::fabs(std::cos(phase)), 0});
}

} // namespace rr
