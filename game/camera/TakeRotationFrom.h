#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rr {

template <class T>
class TypeInfo;

// Turns its object about the depth axis against another object's heading, as a compass
// needle does.
class TakeRotationFrom : public Behaviour {
public:
    static void describe(TypeInfo<TakeRotationFrom>& t);

    Ref<Transform> RotationSnatcher;
    Vec3 _targetRotation{0, 0, 0};  // the Euler angles applied last

    void lateUpdate() override;
};

} // namespace rr
