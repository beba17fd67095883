/*
 * Builds a jointed figure out of simple shapes and animates it in code. On awake it creates the
 * body and the hidden weapons, installs a state machine on the Animator and attaches to each state
 * a behaviour that sets limb angles from the time spent in that state. The machine is steered
 * through its parameters, which CharacterPhysicsController writes; the walk state also moves the
 * CharacterController, so being in that state is what carries the character along. Each update
 * compares the weapon parameters with what is shown and switches the weapon holders on a change.
 */
#include "game/vehicle/CharacterPhysicsControllerFigure.h"

#include <cmath>
#include <numbers>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/TypeInfo.h"
#include "kit/bike/RiderFigure.h"

namespace rr {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// The parameter names have to match the ones CharacterPhysicsController writes, and the state
// names the ones awake attaches behaviours to. "Idling" starts at 1 so the figure does not step
// off before the controller first writes it.
AnimatorController characterAnimationSet() {
    AnimatorController m;
    m.parameter("WeaponState", AnimatorParameterType::Int)
        .parameter("Death", AnimatorParameterType::Int)
        .parameter("NonCombat", AnimatorParameterType::Bool)
        .parameter("Idling", AnimatorParameterType::Bool, 1)
        .parameter("Pain", AnimatorParameterType::Trigger)
        .parameter("Use", AnimatorParameterType::Trigger);
    m.state("Idle", 2.0f).state("Walk", 0.8f).state("Use", 0.6f, false).state("Pain", 0.5f, false);
    m.state("Death1", 0.8f, false).state("Death2", 0.8f, false).state("Death3", 0.8f, false);
    m.defaultState = "Idle";
    for (int d = 1; d <= 3; ++d) m.transition("", "Death" + std::to_string(d)).when("Death", ConditionMode::Equals, d);
    // Pain and Use start only from Idle or Walk, so one does not cut the other short; both return
    // to Idle, from which Walk follows if "Idling" is off.
    for (const char* from : {"Idle", "Walk"}) {
        m.transition(from, "Pain").when("Pain");
        m.transition(from, "Use").when("Use");
    }
    m.transition("Idle", "Walk").when("Idling", ConditionMode::IfNot);
    m.transition("Walk", "Idle").when("Idling");
    m.transition("Use", "Idle").exitAt(1);
    m.transition("Pain", "Idle").exitAt(1);
    return m;
}

// The limbs a pose turns, found under the figure's pose root.
struct FigureLimbs {
    Ref<Transform> root, torso, head, leftArm, rightArm, leftLeg, rightLeg;

    explicit FigureLimbs(Transform& poseRoot) {
        root = Ref<Transform>(&poseRoot);
        // A limb missing from the hierarchy stays a null reference, which turn skips, so a pose
        // still works on a partial figure.
        auto at = [&](const char* path) { return Ref<Transform>(poseRoot.find(path)); };
        torso = at("Body/Hips/Torso");
        head = at("Body/Hips/Torso/Head");
        leftArm = at("Body/Hips/Torso/LeftArm");
        rightArm = at("Body/Hips/Torso/RightArm");
        leftLeg = at("Body/Hips/LeftLeg");
        rightLeg = at("Body/Hips/RightLeg");
    }
    static void turn(const Ref<Transform>& t, const Vec3& euler) {
        if (t) t->setLocalEulerAngles(euler);
    }
    // Every limb back to standing, then the pose's own angles on top.
    void stand() const {
        for (const Ref<Transform>* t : {&root, &torso, &head, &leftArm, &rightArm, &leftLeg, &rightLeg}) turn(*t, {0, 0, 0});
    }
};

// Poses the figure by the time spent in one state. Negative X swings a hanging limb forward.
class FigurePoseState : public StateBehaviour {
public:
    using Pose = void (*)(const FigureLimbs&, float seconds, float length);
    FigurePoseState(FigureLimbs limbs, Pose pose) : limbs_(std::move(limbs)), pose_(pose) {}

    void onStateEnter(Animator&, const AnimatorStateInfo& info) override { apply(info); }
    void onStateUpdate(Animator&, const AnimatorStateInfo& info) override { apply(info); }

protected:
    void apply(const AnimatorStateInfo& info) {
        // Poses write only the limbs they use, so without the reset a limb turned by the previous
        // state, such as the striking arm of Use, could keep its angle in the next one.
        limbs_.stand();
        // normalizedTime counts in state lengths: 0.25 of a 0.8 s walk hands the pose 0.2 s.
        pose_(limbs_, info.normalizedTime * info.length, info.length);
    }
    FigureLimbs limbs_;
    Pose pose_;
};

// The walk: legs and arms swing, and the character goes forward at the walking speed.
class FigureWalkState : public FigurePoseState {
public:
    FigureWalkState(FigureLimbs limbs, Ref<CharacterController> controller, Ref<Transform> body, float speed)
        : FigurePoseState(std::move(limbs), &swing), controller_(std::move(controller)), body_(std::move(body)),
          speed_(speed) {}

    void onStateUpdate(Animator& animator, const AnimatorStateInfo& info) override {
        apply(info);
        if (!controller_ || !body_) return;
        const float dt = animator.world().time().deltaTime;
        Vec3 ahead = body_->forward();
        // Only the heading counts here; height is left to the jump and gravity of
        // CharacterPhysicsController. The speed is per second: 2.5 over a 0.02 s frame is 0.05
        // units.
        ahead.y = 0;
        if (glm::length(ahead) > 1e-4f) controller_->move(glm::normalize(ahead) * speed_ * dt);
    }

private:
    static void swing(const FigureLimbs& l, float t, float length) {
        // One full swing per state length. A quarter of the way in, s is 1: the left leg is at 32
        // degrees and the right at -32, and each arm swings against the leg on its side.
        const float s = std::sin(t / length * kTwoPi);
        FigureLimbs::turn(l.leftLeg, {32 * s, 0, 0});
        FigureLimbs::turn(l.rightLeg, {-32 * s, 0, 0});
        FigureLimbs::turn(l.leftArm, {-26 * s, 0, 0});
        FigureLimbs::turn(l.rightArm, {26 * s, 0, 0});
        FigureLimbs::turn(l.torso, {4, 6 * s, 0});
    }
    Ref<CharacterController> controller_;
    Ref<Transform> body_;
    float speed_;
};

void poseIdle(const FigureLimbs& l, float t, float length) {
    const float breath = std::sin(t / length * kTwoPi);
    FigureLimbs::turn(l.torso, {1.5f * breath, 0, 0});
    FigureLimbs::turn(l.leftArm, {-6, 0, -6 - 2 * breath});
    FigureLimbs::turn(l.rightArm, {-6, 0, 6 + 2 * breath});
}

void poseUse(const FigureLimbs& l, float t, float length) {
    // Raise the weapon arm high in front, then strike down and through.
    const float k = t / length;
    // Degrees by share k of the stroke: -80 at 0.2, the top of -160 at 0.4, then back through -85
    // at 0.7 to -10 at the end. Both branches meet at -160, so the arm does not jump, whereas the
    // torso below switches angles at once.
    const float arm = k < 0.4f ? -160 * (k / 0.4f) : -160 + 150 * ((k - 0.4f) / 0.6f);
    FigureLimbs::turn(l.rightArm, {arm, 0, 0});
    FigureLimbs::turn(l.torso, {k < 0.4f ? -6 : 10, k < 0.4f ? -15 : 20, 0});
    FigureLimbs::turn(l.leftArm, {-30, 0, -10});
}

void posePain(const FigureLimbs& l, float t, float length) {
    // Half a sine wave: 0 at the start, 1 halfway, 0 at the end, so the flinch has faded out when
    // Idle takes over. The min holds it there if the time runs past the length.
    const float k = std::sin(std::min(t / length, 1.0f) * std::numbers::pi_v<float>);
    FigureLimbs::turn(l.torso, {-22 * k, 0, 8 * k});
    FigureLimbs::turn(l.head, {-25 * k, 0, 0});
    FigureLimbs::turn(l.leftArm, {-40 * k, 0, -25 * k});
    FigureLimbs::turn(l.rightArm, {-40 * k, 0, 25 * k});
}

// Stops at 1, so a dead figure stays lying however long the state lasts.
float fallProgress(float t, float length) { return std::min(t / length, 1.0f); }

void poseDeathBackwards(const FigureLimbs& l, float t, float length) {
    // The root stands on its pivot at the feet instead of hanging from it, so the negative X that
    // swings an arm forward tips the body onto its back.
    FigureLimbs::turn(l.root, {-88 * fallProgress(t, length), 0, 0});
    FigureLimbs::turn(l.leftArm, {-150 * fallProgress(t, length), 0, -20});
    FigureLimbs::turn(l.rightArm, {-150 * fallProgress(t, length), 0, 20});
}

void poseDeathForwards(const FigureLimbs& l, float t, float length) {
    const float k = fallProgress(t, length);
    FigureLimbs::turn(l.root, {88 * k, 0, 0});
    FigureLimbs::turn(l.head, {-30 * k, 0, 0});
    FigureLimbs::turn(l.leftArm, {-170 * k, 0, 0});
    FigureLimbs::turn(l.rightArm, {-170 * k, 0, 0});
}

void poseDeathSideways(const FigureLimbs& l, float t, float length) {
    const float k = fallProgress(t, length);
    FigureLimbs::turn(l.root, {0, 0, -88 * k});
    FigureLimbs::turn(l.leftLeg, {-50 * k, 0, 0});
    FigureLimbs::turn(l.rightLeg, {-20 * k, 0, 0});
    FigureLimbs::turn(l.leftArm, {0, 0, -90 * k});
}

// One piece of a weapon: which hand, its shape, where and how large, its colour.
struct FigureWeaponPart {
    bool leftHand;
    ShapeKind shape;
    Vec3 at, size;
    Color color;
};

const Color kSteel{0.78f, 0.8f, 0.84f, 1}, kWood{0.55f, 0.36f, 0.2f, 1}, kDark{0.15f, 0.15f, 0.17f, 1},
    kShield{0.7f, 0.15f, 0.12f, 1};

// Weapon poses 1 to 8: sword, two swords, axe, spear, pistol, rifle, bow, sword and shield.
const std::vector<FigureWeaponPart> kFigureWeapons[8] = {
    {{false, ShapeKind::Cube, {0, 0, 0.45f}, {0.05f, 0.04f, 0.9f}, kSteel}},
    {{false, ShapeKind::Cube, {0, 0, 0.4f}, {0.05f, 0.04f, 0.8f}, kSteel},
     {true, ShapeKind::Cube, {0, 0, 0.4f}, {0.05f, 0.04f, 0.8f}, kSteel}},
    {{false, ShapeKind::Cube, {0, 0, 0.35f}, {0.05f, 0.05f, 0.7f}, kWood},
     {false, ShapeKind::Cube, {0, 0.1f, 0.65f}, {0.04f, 0.25f, 0.18f}, kSteel}},
    {{false, ShapeKind::Cylinder, {0, 0, 0.5f}, {0.05f, 0.9f, 0.05f}, kWood}},
    {{false, ShapeKind::Cube, {0, 0.03f, 0.1f}, {0.05f, 0.08f, 0.22f}, kDark}},
    {{false, ShapeKind::Cube, {0, 0.03f, 0.35f}, {0.06f, 0.1f, 0.9f}, kDark}},
    {{true, ShapeKind::Cube, {0, 0, 0.05f}, {0.03f, 1.1f, 0.05f}, kWood}},
    {{false, ShapeKind::Cube, {0, 0, 0.4f}, {0.05f, 0.04f, 0.8f}, kSteel},
     {true, ShapeKind::Cylinder, {0.08f, 0, 0}, {0.5f, 0.03f, 0.5f}, kShield}},
};

} // namespace

void CharacterPhysicsControllerFigure::describe(TypeInfo<CharacterPhysicsControllerFigure>& t) {
    using F = CharacterPhysicsControllerFigure;
    t.field("suitColor", &F::suitColor)
        .field("headColor", &F::headColor)
        .field("walkSpeed", &F::walkSpeed)
        .field("hipHeight", &F::hipHeight);
}

void CharacterPhysicsControllerFigure::awake() {
    World& w = world();
    Transform& self = transform();
    // An existing "Pose" child is kept and used as it is, so a second figure is not built over it.
    if (!self.find("Pose")) {
        // The pose root stands at the feet, so the deaths tip the whole figure over onto the
        // floor; the body hangs from it at hip height.
        const float feet = hipHeight - kRiderLegLength;
        GameObject& pose = w.createObject("Pose", &self);
        pose.transform().setLocalPosition({0, feet, 0});
        GameObject& body = w.createObject("Body", &pose.transform());
        // Equals kRiderLegLength, since feet is hipHeight less that length; the hips end up at
        // hipHeight from the origin whatever the leg length.
        body.transform().setLocalPosition({0, hipHeight - feet, 0});
        buildRiderFigure(body, suitColor, headColor);
    }
    // The hands must exist by now, as the weapons hang from them.
    buildWeapons();

    auto* anim = gameObject().getComponent<Animator>();
    // CharacterPhysicsController looks for its Animator once, in its own awake, so an Animator
    // added here reaches it only if this awake runs first.
    if (!anim) anim = gameObject().addComponent<Animator>();
    animator_ = Ref<Animator>(anim);
    anim->setController(characterAnimationSet());
    const FigureLimbs limbs(*self.find("Pose"));
    Ref<CharacterController> controller(gameObject().getComponentInChildren<CharacterController>(true));
    anim->addBehaviour<FigurePoseState>("Idle", limbs, &poseIdle);
    anim->addBehaviour<FigureWalkState>("Walk", limbs, controller, Ref<Transform>(&self), walkSpeed);
    anim->addBehaviour<FigurePoseState>("Use", limbs, &poseUse);
    anim->addBehaviour<FigurePoseState>("Pain", limbs, &posePain);
    anim->addBehaviour<FigurePoseState>("Death1", limbs, &poseDeathBackwards);
    anim->addBehaviour<FigurePoseState>("Death2", limbs, &poseDeathForwards);
    anim->addBehaviour<FigurePoseState>("Death3", limbs, &poseDeathSideways);
}

void CharacterPhysicsControllerFigure::buildWeapons() {
    World& w = world();
    Transform* hands[2] = {transform().find("Pose/Body/Hips/Torso/RightArm/RightHand"),
                           transform().find("Pose/Body/Hips/Torso/LeftArm/LeftHand")};
    weapons_.clear();
    for (int i = 0; i < 8; ++i) {
        // A holder per hand, so each weapon shows and hides as one.
        GameObject* holders[2] = {nullptr, nullptr};
        for (const FigureWeaponPart& part : kFigureWeapons[i]) {
            Transform* hand = hands[part.leftHand ? 1 : 0];
            if (!hand) continue;
            GameObject*& holder = holders[part.leftHand ? 1 : 0];
            if (!holder) {
                holder = &w.createObject("Weapon" + std::to_string(i + 1), hand);
                holder->setActive(false);
            }
            GameObject& piece = w.createObject("FigureWeaponPart", &holder->transform());
            piece.transform().setLocalPosition(part.at);
            piece.transform().setLocalScale(part.size);
            auto* r = piece.addComponent<MeshRenderer>();
            r->shape = part.shape;
            r->material().setColor(part.color);
        }
        // Pose 8 leaves two holders with the same name, the sword in the right hand and the shield
        // in the left, so the name match in update shows both.
        for (GameObject* h : holders)
            if (h) weapons_.emplace_back(h);
    }
}

void CharacterPhysicsControllerFigure::update() {
    if (!animator_) return;
    const bool armed = !animator_->getBool("NonCombat");
    const int weapon = armed ? animator_->getInteger("WeaponState") : 0;
    // Holders are touched only on a change. shownWeapon_ starts at -1, so the first update goes
    // through even for pose 0, whose "Weapon0" is a name no holder has, which hides them all.
    if (weapon == shownWeapon_) return;
    shownWeapon_ = weapon;
    const std::string shown = "Weapon" + std::to_string(weapon);
    for (const Ref<GameObject>& holder : weapons_)
        if (holder) holder->setActive(holder->name() == shown);
}

} // namespace rr
