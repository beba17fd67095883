#pragma once
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/InterfaceRef.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "kit/bike/BikeInterfaces.h"

namespace rr {

class Animator;
class BikeController;
class Transform;
struct RiderPose;
template <class T>
class TypeInfo;

// The rider figure on a bike: its poses, its hands and feet on the bars and pegs, and the crash
// sequence. The figure (RiderFigure.h) is built in awake unless the object already has one;
// the Animator on the same object gets the rider's state machine (RiderPoses.h) unless it was
// given one, and the state it is in picks the pose the limbs turn towards.
//
// The crash sequence: when the bike's crashed flag rises, the rider lets go and tumbles on a
// rigid body of its own, on the "ignore raycast" layer: the bike's wheels never stand on their
// own thrown rider (a wheel's ray that found it would take the rider's tumbling for the motion
// of the ground, and its damper would fling the bike off at hundreds of metres a second). Once `restTime` has passed: while the class-wide crash count is below
// the level's crashesThreshold, the resetter's ResetCar() puts the bike back, the count rises
// by one, pendingGameOver is set and the rider is back in the seat; otherwise, if
// pendingGameOver is set, the level's gameOver() ends the level (the level clears the flag).
// The level and the resetter are game components implementing BikeLevel and BikeResetter; left
// empty, they are looked up in the scene.
class RiderAnimation : public Behaviour {
public:
    // Crashes that ended in a reset, class-wide; every RiderAnimation that wakes sets it to 0.
    struct Shared {
        int crashCount = 0;
    };

    static void describe(TypeInfo<RiderAnimation>& t);

    // Registered fields.
    Ref<BikeController> bike;   // the controller in the parents when left empty
    InterfaceRef<BikeLevel> level;
    InterfaceRef<BikeResetter> resetter;
    bool pendingGameOver = false;
    float restTime = 2;         // seconds the thrown rider lies before the sequence goes on
    bool ikEnabled = true;      // hands on the bars, feet on the pegs
    bool flyingPose = false;    // arms ahead, legs back, whatever the state machine says
    Ref<Transform> leftHandTarget;
    Ref<Transform> rightHandTarget;
    Ref<Transform> leftFootTarget;
    Ref<Transform> rightFootTarget;
    float poseBlendRate = 8;    // 1/s, how fast the limbs follow a new pose
    float thrownMass = 70;
    Color suitColor{0.85f, 0.1f, 0.1f, 1};
    Color helmetColor{0.95f, 0.95f, 0.95f, 1};
    Color gloveColor{0.12f, 0.12f, 0.12f, 1};  // gloves and boots
    Color capeColor{0, 0, 0, 0};               // alpha 0: no cape
    Color emblemColor{0, 0, 0, 0};             // alpha 0: no chest emblem
    float build = 1;                           // the figure's thickness (RiderFigure.h)

    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;

    bool thrown() const { return thrown_; }
    Animator* animator() const;
    // The pose the limbs are turning towards (its name, "" before the first).
    std::string targetPose() const;
    // Called by the state machine's behaviours.
    void setPose(const RiderPose* pose) { pose_ = pose; }

private:
    void throwOff();
    void afterRest();
    void backOnBike();
    void findGameParts();
    void poseLimbs(float dt);
    void reach(const char* limb, const char* tip, const Ref<Transform>& target);
    // The hands and feet back at the ends of their limbs, where the IK does not hold them.
    void restTips();

    const RiderPose* pose_ = nullptr;
    bool thrown_ = false;
    bool bikeWasCrashed_ = false;
    Ref<Transform> seat_;  // the parent the rider sits on, while thrown
    Vec3 seatPosition_{0, 0, 0};
    Quat seatRotation_ = kIdentity;
    int seatedLayer_ = 0;  // the rider's layer in the seat, while thrown
    Ref<Component> fallBody_;
    Ref<Component> fallCollider_;
    std::array<Vec3, 4> tipRest_{};  // local positions of the hands and feet as built
};

} // namespace rr
