#pragma once
// The camera that follows a character from behind and above. It orbits its target with the
// mouse (dragged with the right button held), the gamepad's right stick or the on-screen pad
// `padName`, and keeps out of walls: when something stands between the target and where the
// camera would be, it pulls in to just before it at once, and eases back out once clear.
// Put it on the camera's object.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rr {

template <class T>
class TypeInfo;

class ThirdPersonCamera : public Behaviour {
public:
    static void describe(TypeInfo<ThirdPersonCamera>& t);

    Ref<Transform> target;
    float distance = 4.5f;        // metres behind the pivot when nothing is in the way
    float minDistance = 0.5f;
    float pivotHeight = 0.7f;     // the pivot above the target's origin
    float yaw = 0;                // degrees, the heading the camera looks along
    float pitch = 18;             // degrees down
    float minPitch = -25;
    float maxPitch = 65;
    float mouseSensitivity = 0.25f;  // degrees per pixel
    float stickSpeed = 140;          // degrees per second at full stick
    float wallMargin = 0.3f;         // kept between the camera and a wall
    float returnSpeed = 4;           // metres per second back out when clear
    std::string padName = "cameraPad";

    // Follows `t` from now on, looking along its heading; null stops following.
    void setTarget(Transform* t);

    void lateUpdate() override;

    // The distance kept last frame.
    float currentDistance() const { return current_; }

private:
    // The distance the view is clear behind the pivot along `back`, up to `distance`.
    float clearDistance(const Vec3& pivot, const Vec3& back) const;
    void orbit(float dt);

    float current_ = -1;
    Vec2 lastPointer_{0, 0};
    bool dragging_ = false;
};

} // namespace rr
