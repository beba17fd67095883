#pragma once
// The action camera a stunt trigger switches on: it looks at the bike and closes in on it,
// then hands the view back to the chase camera.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rr {

template <class T>
class TypeInfo;
class BikeCamera;

// Each showing starts from the pose the camera was authored at, turns to the object tagged
// "Player" every frame and moves toward it at `cameraFollowSpeed`; `time` seconds after being
// shown it enables the chase camera's virtual camera again and deactivates its own object.
class DisableThisGameobject : public Behaviour {
public:
    static void describe(TypeInfo<DisableThisGameobject>& t);

    float time = 0;
    Ref<Transform> playerBike;
    bool isLookAtPlayer = false;
    int cameraFollowSpeed = 0;

    void onEnable() override;
    void start() override;
    void update() override;
    void DisableMe();

private:
    Vec3 actionCameraPosition{0, 0, 0};
    Quat actionCameraRotation{1, 0, 0, 0};
    bool isSecondTime = false;
    Ref<BikeCamera> bikeCamera;
};

} // namespace rr
