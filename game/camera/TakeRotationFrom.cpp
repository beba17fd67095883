/*
 * Applies the other object's local yaw, negated, as a world z angle after the frame's updates: a
 * yaw of 90 gives -90.
 */
#include "game/camera/TakeRotationFrom.h"

#include "engine/core/Transform.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

void TakeRotationFrom::describe(TypeInfo<TakeRotationFrom>& t) {
    t.field("RotationSnatcher", &TakeRotationFrom::RotationSnatcher);
}

void TakeRotationFrom::lateUpdate() {
    if (!RotationSnatcher) return;
    _targetRotation = {0, 0, -RotationSnatcher->localEulerAngles().y};
    transform().setEulerAngles(_targetRotation);
}

} // namespace rr
