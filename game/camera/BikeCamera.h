#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rr {

template <class T>
class TypeInfo;

// The chase camera of a level: a smoothed view behind the bike, or one of the fixed views
// mounted on it. It moves its own object; the VirtualCamera on that object then drives the
// main camera.
//
// Behind a bike the chase view leads a little: its pivot runs ahead of the bike along the view's
// heading as the bike gathers speed (lookAhead metres at 100 km/h and above), so more of the
// road ahead shows. While both wheels are off the ground or a flip runs the lead gives way, so
// the view aims at the bike itself, and in the air it stands airPullBack metres further back, so
// a jump, a flip and the landing stay in sight. Both ease in and out.
class BikeCamera : public Behaviour {
public:
    static void describe(TypeInfo<BikeCamera>& t);

    struct Shared {
        bool HudFlag = false;  // true exactly while the second fixed view is live
    };
    static Shared& shared(World& world);

    Ref<Transform> target;
    Ref<Transform> BikerMan;
    float smooth = 0.3f;
    float distance = 5;
    float height = 1;
    float Angle = 20;
    std::vector<Ref<Transform>> cameraSwitchView;
    int lineOfSightMask = 0;
    float yVelocity = 0;
    int Switch = 0;
    bool isGlider = false;
    bool isInFlip = false;
    bool ignoreChangeDisWithCollision = false;
    int modeSelected = 0;
    float lookAhead = 2;
    float airPullBack = 1.5f;

    void start() override;
    void update() override;

    // Chase view, view 1, ... the last fixed view, chase view again.
    void CameraSwitch();
    void ChangeCameratoSideView();
    void ChangeCameraToDriveView();
    // Follows another object (a glider) from further back; the speed no longer sets the view.
    void ChangeTarget(GameObject* _target);
    // Places the camera for this frame.
    void ChangeCam();
    // How far back along `direction` from `point` the camera may stand.
    float AdjustLineOfSight(const Vec3& point, const Vec3& direction);

private:
    void followSpeedWithView();
    void fixedView();
    void chaseView();
    float smoothYaw(float current, float goal, float dt);
    // Eases the lead and the pull-back towards what the bike's speed and flight ask for.
    void followBike(float dt);
    float ahead_ = 0;
    float pullBack_ = 0;
};

} // namespace rr
