/*
 * Runs the rider in two steps a frame: update watches the bike for a crash, and lateUpdate turns
 * the limbs towards the current pose and then fixes hands and feet to their targets. Animator
 * states reach the limbs through PoseBehaviour, which stores a pose that poseLimbs reads. A crash
 * goes from throwOff through a delayed afterRest to backOnBike or to the level's game over.
 * thrown_ and seat_ tie these together: they tell update whether the rider's bike still exists,
 * and lateUpdate leaves out the reaching while thrown_ is set.
 */
#include "kit/bike/RiderAnimation.h"

#include <climits>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/InterfaceRefCodec.h"
#include "engine/scene/TypeInfo.h"
#include "kit/bike/BikeController.h"
#include "kit/bike/RiderFigure.h"
#include "kit/bike/RiderPoses.h"

namespace rr {

namespace {

// Paths from the rider's root, which must match the names buildRiderFigure gives. tipRest_ uses
// the same order.
constexpr std::array<const char*, 4> kTips{"Hips/Torso/LeftArm/LeftHand", "Hips/Torso/RightArm/RightHand",
                                           "Hips/LeftLeg/LeftFoot", "Hips/RightLeg/RightFoot"};

// Tells the rider which pose its state stands for; a stunt also takes up the request for it.
class PoseBehaviour : public StateBehaviour {
public:
    PoseBehaviour(RiderAnimation& rider, const RiderPose& pose, bool stunt)
        : rider_(&rider), pose_(pose), stunt_(stunt) {}
    void onStateEnter(Animator& animator, const AnimatorStateInfo&) override {
        if (RiderAnimation* r = rider_.get()) r->setPose(&pose_);
        if (stunt_) animator.setBool("actionRequired", false);
    }

private:
    // The rider is looked up at each entry and may be gone. The pose is held by reference and its
    // address is kept by the rider, so it must outlive both.
    Ref<RiderAnimation> rider_;
    const RiderPose& pose_;
    bool stunt_;
};

// The turn that takes direction `from` onto direction `to`.
Quat turnBetween(const Vec3& from, const Vec3& to) {
    // Neither direction may be zero, as it could not be normalised; reach returns early in that
    // case.
    const Vec3 a = glm::normalize(from), b = glm::normalize(to);
    // Rounding can take the dot product just past 1, where acos gives NaN.
    const float d = glm::clamp(glm::dot(a, b), -1.0f, 1.0f);
    Vec3 axisDir = glm::cross(a, b);
    // Parallel and opposite directions both leave the cross product without a direction. Parallel
    // needs no turn; opposite needs another axis, chosen not to lie along `a`: for a = (1, 0, 0)
    // that is up.
    if (glm::length(axisDir) < 1e-5f) {
        if (d > 0) return kIdentity;
        axisDir = glm::cross(a, std::abs(a.x) < 0.9f ? axis::right : axis::up);  // half a turn about any square axis
    }
    return angleAxis(glm::degrees(std::acos(d)), axisDir);
}

} // namespace

void RiderAnimation::describe(TypeInfo<RiderAnimation>& t) {
    t.field("bike", &RiderAnimation::bike)
        .field("level", &RiderAnimation::level)
        .field("resetter", &RiderAnimation::resetter)
        .field("pendingGameOver", &RiderAnimation::pendingGameOver)
        .field("restTime", &RiderAnimation::restTime)
        .field("ikEnabled", &RiderAnimation::ikEnabled)
        .field("flyingPose", &RiderAnimation::flyingPose)
        .field("leftHandTarget", &RiderAnimation::leftHandTarget)
        .field("rightHandTarget", &RiderAnimation::rightHandTarget)
        .field("leftFootTarget", &RiderAnimation::leftFootTarget)
        .field("rightFootTarget", &RiderAnimation::rightFootTarget)
        .field("poseBlendRate", &RiderAnimation::poseBlendRate)
        .field("thrownMass", &RiderAnimation::thrownMass)
        .field("suitColor", &RiderAnimation::suitColor)
        .field("helmetColor", &RiderAnimation::helmetColor)
        .field("gloveColor", &RiderAnimation::gloveColor)
        .field("capeColor", &RiderAnimation::capeColor)
        .field("emblemColor", &RiderAnimation::emblemColor)
        .field("build", &RiderAnimation::build);
}

Animator* RiderAnimation::animator() const { return gameObject().getComponent<Animator>(); }

std::string RiderAnimation::targetPose() const { return pose_ ? pose_->name : ""; }

void RiderAnimation::awake() {
    world().classWide<Shared>().crashCount = 0;
    buildRiderFigure(gameObject(), {.suit = suitColor,
                                    .helmet = helmetColor,
                                    .gloves = gloveColor,
                                    .cape = capeColor,
                                    .emblem = emblemColor,
                                    .build = build});
    // Measured straight after the build, before reach can move a tip, since restTips returns to
    // these positions every frame.
    for (size_t i = 0; i < kTips.size(); ++i)
        if (const Transform* tip = transform().find(kTips[i])) tipRest_[i] = tip->localPosition();
    Animator* a = animator();
    if (!a) a = gameObject().addComponent<Animator>();
    if (a->controller().states.empty()) a->setController(riderStateMachine());
    // Only states that share a name with a pose get a behaviour; entering another state leaves the
    // current pose in place.
    for (const AnimatorState& s : a->controller().states)
        if (const RiderPose* p = riderPose(s.name))
            a->addBehaviour<PoseBehaviour>(s.name, *this, *p, isStuntState(s.name));
    pose_ = riderPose("Ride");
    if (!bike) bike = gameObject().getComponentInParent<BikeController>();
}

void RiderAnimation::start() { findGameParts(); }

// Fills only empty references. afterRest calls it again, so a level or resetter that turned up
// after start is still found.
void RiderAnimation::findGameParts() {
    if (!level) level = findInterface<BikeLevel>(world());
    if (!resetter) resetter = findInterface<BikeResetter>(world());
}

// ---- the crash sequence --------------------------------------------------------------------

void RiderAnimation::update() {
    const BikeController* b = bike.get();
    const bool crashed = b && b->crashed();
    if (crashed && !bikeWasCrashed_ && !thrown_) throwOff();
    // Kept up to date while thrown as well, so only a change from not crashed to crashed throws
    // the rider, not a flag that stays up.
    bikeWasCrashed_ = crashed;
    // The bike went away while the rider lay beside it.
    if (thrown_ && !seat_) world().destroy(gameObject());
}

void RiderAnimation::throwOff() {
    thrown_ = true;
    if (Animator* a = animator(); a && a->hasParameter("thrown")) a->setBool("thrown", true);
    Transform& t = transform();
    // The seat and the local placement are read before the parent is dropped; backOnBike writes
    // the same values back under the same parent.
    seat_ = Ref<Transform>(t.parent());
    seatPosition_ = t.localPosition();
    seatRotation_ = t.localRotation();
    Vec3 velocity{0, 0, 0};
    if (const BikeController* b = bike.get())
        if (const Rigidbody* rb = b->body()) velocity = rb->velocity();
    t.setParent(nullptr, true);
    seatedLayer_ = gameObject().layer();
    gameObject().setLayer(kIgnoreRaycastLayer);

    auto* rb = gameObject().addComponent<Rigidbody>();
    rb->setMass(thrownMass);
    auto* c = gameObject().addComponent<CapsuleCollider>();
    c->setRadius(0.25f);
    c->setHeight(1.0f);
    c->setCenter({0, 0.45f, 0});  // the upper body, clear of the seat it leaves
    // A NaN or infinity in one component makes the sum non-finite too, so a single test covers all
    // three; the body then gets no launch velocity.
    if (std::isfinite(velocity.x + velocity.y + velocity.z)) rb->setVelocity(velocity + axis::up * 2.0f);
    rb->setAngularVelocity(t.right() * 3.0f);
    fallBody_ = Ref<Component>(rb);
    fallCollider_ = Ref<Component>(c);
    invoke(&RiderAnimation::afterRest, std::max(0.0f, restTime));
}

// With a threshold of 3, the crashes that find the count at 0, 1 and 2 end in a reset; the next
// finds 3 and ends the level, provided pendingGameOver is still set from an earlier reset.
void RiderAnimation::afterRest() {
    findGameParts();
    BikeLevel* lvl = level.get();
    BikeResetter* reset = resetter.get();
    int& count = world().classWide<Shared>().crashCount;
    // With no level there is no limit to the crashes.
    if (count < (lvl ? lvl->crashesThreshold() : INT_MAX)) {
        // Leaves before the count or the flag changes, and the rider stays off the bike.
        if (!reset) {
            world().log().write("RiderAnimation on " + gameObject().name() + ": no BikeResetter to put the bike back");
            return;
        }
        reset->ResetCar();
        ++count;
        pendingGameOver = true;
        backOnBike();
        if (BikeController* b = bike.get()) b->recover();
    } else if (pendingGameOver && lvl) {
        lvl->gameOver();
    }
}

void RiderAnimation::backOnBike() {
    for (Ref<Component>* part : {&fallCollider_, &fallBody_})
        if (Component* c = part->get()) {
            c->setEnabled(false);  // out of the physics world now, gone at the end of the frame
            world().destroy(*c);
        }
    // With the seat gone thrown_ stays set, and the next update destroys the rider.
    Transform* seat = seat_.get();
    if (!seat) return;
    gameObject().setLayer(seatedLayer_);
    transform().setParent(seat, false);
    transform().setLocalPosition(seatPosition_);
    transform().setLocalRotation(seatRotation_);
    // Cleared in the same call as thrown_: update takes a thrown rider without a seat for one
    // whose bike is gone.
    seat_.reset();
    thrown_ = false;
    if (Animator* a = animator(); a && a->hasParameter("thrown")) a->setBool("thrown", false);
}

// ---- poses ---------------------------------------------------------------------------------

void RiderAnimation::lateUpdate() {
    // The order matters: the pose turns the limbs, restTips undoes last frame's stretch, and only
    // then does reach aim from those positions. A rider who is thrown or flying keeps the tips at
    // rest.
    poseLimbs(world().time().deltaTime);
    restTips();
    if (!ikEnabled || thrown_ || flyingPose) return;
    reach("Hips/Torso/LeftArm", "LeftHand", leftHandTarget);
    reach("Hips/Torso/RightArm", "RightHand", rightHandTarget);
    reach("Hips/LeftLeg", "LeftFoot", leftFootTarget);
    reach("Hips/RightLeg", "RightFoot", rightFootTarget);
}

void RiderAnimation::poseLimbs(float dt) {
    const RiderPose* target = flyingPose ? riderPose("Fly") : pose_;
    // Written as a negated test so that a NaN step is turned away along with zero and negative
    // ones.
    if (!target || !(dt > 0)) return;
    // The share of the remaining turn made this frame, the same over time at any frame rate: at
    // rate 8 and 1/60 s it is about 12.5 %. A rate of 0 holds the limbs still.
    const float k = 1 - std::exp(-std::max(0.0f, poseBlendRate) * dt);
    // The pose's angles are matched to kRiderLimbs by index, so both must keep one order.
    for (size_t i = 0; i < kRiderLimbs.size(); ++i)
        if (Transform* limb = transform().find(kRiderLimbs[i]))
            limb->setLocalRotation(glm::slerp(limb->localRotation(), fromEuler(target->limbs[i]), k));
}

void RiderAnimation::restTips() {
    for (size_t i = 0; i < kTips.size(); ++i)
        if (Transform* tip = transform().find(kTips[i])) tip->setLocalPosition(tipRest_[i]);
}

// Aims the whole limb from its pivot, with no elbow or knee, then moves the tip onto the target.
// An arm of 0.58 with its bar 0.60 away points at the bar, and the hand sits 0.02 beyond the arm's
// end.
void RiderAnimation::reach(const char* limb, const char* tip, const Ref<Transform>& target) {
    Transform* pivot = transform().find(limb);
    Transform* end = pivot ? pivot->find(tip) : nullptr;
    const Transform* goal = target.get();
    if (!end || !goal) return;
    const Vec3 from = pivot->position();
    const Vec3 now = end->position() - from, want = goal->position() - from;
    if (glm::length(now) < 1e-4f || glm::length(want) < 1e-4f) return;
    // Multiplied from the left because the turn was worked out from world positions.
    pivot->setRotation(turnBetween(now, want) * pivot->rotation());
    end->setPosition(goal->position());
}

} // namespace rr
