#pragma once
// Turns the bike platform on the vehicle screen: each frame `objectToRotate` turns about its own
// up axis by (axis × frame time × `speed`) degrees, where the axis is the touch pad's
// horizontal axis (a drag with the mouse or a finger, and the touch pad's keys, the arrows by
// default) plus a gamepad's right stick, kept within -1 ... 1.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rr {

class TouchPad;
template <class T>
class TypeInfo;

class bikePlatformRotator : public Behaviour {
public:
    static void describe(TypeInfo<bikePlatformRotator>& t);

    Ref<Transform> objectToRotate;
    Ref<TouchPad> touchPadController;
    float speed = 120;  // degrees per second at full deflection

    void update() override;

    // The deflection this frame, -1 ... 1.
    float axis() const;
};

} // namespace rr
