/*
 * Moves a stored value by tween and copies it onto the camera in apply(), so the hold wins only if
 * apply() runs after the other writers.
 */
#include "game/vehicle/FieldOfViewHold.h"

#include "engine/core/Component.h"
#include "kit/camera/VirtualCamera.h"

namespace rr {

void FieldOfViewHold::tweenTo(const Component& owner, VirtualCamera* camera, float target, float seconds,
                              bool releaseAtEnd) {
    tween_.kill();
    if (!camera) return;
    camera_ = Ref<VirtualCamera>(camera);
    value_ = camera->fieldOfView;
    held_ = true;
    tween_ = tween::to(
                 owner.world(), [this] { return value_; }, [this](float v) { value_ = v; }, target, seconds)
                 .link(owner);
    tween_.onComplete([this, releaseAtEnd] {
        // Written once more before letting go, since apply() does nothing once held_ is false and
        // the target view could be missed.
        apply();
        if (releaseAtEnd) held_ = false;
    });
}

void FieldOfViewHold::snap(VirtualCamera* camera, float value) {
    tween_.kill();
    held_ = false;
    if (camera) camera->fieldOfView = value;
}

void FieldOfViewHold::apply() const {
    if (held_ && camera_) camera_->fieldOfView = value_;
}

} // namespace rr
