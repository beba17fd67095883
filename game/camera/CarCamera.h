#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rr {

template <class T>
class TypeInfo;
class Rigidbody;

// A stand-alone follow camera: trails a rigid body along its smoothed horizontal direction of
// travel, a little closer and with a wider view at speed, in front of whatever is in the way.
class CarCamera : public Behaviour {
public:
    static void describe(TypeInfo<CarCamera>& t);

    Ref<Transform> target;
    float height = 1;
    float positionDamping = 13;  // kept for scene files; the camera does not use it
    float velocityDamping = 13;
    float distance = 20;  // kept for scene files; the distance follows the speed instead
    int ignoreLayers = -1;  // layer mask: every layer
    Vec3 prevVelocity{0, 0, 0};
    int raycastLayers = -1;
    Vec3 currentVelocity{0, 0, 0};

    void start() override;
    void fixedUpdate() override;
    void lateUpdate() override;

private:
    Rigidbody* targetBody() const;
};

} // namespace rr
