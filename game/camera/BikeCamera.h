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
};

} // namespace rr
