#pragma once
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;

// Turns the wheels (this object's children) of a scenery vehicle that drives on a navigation
// agent: every 2 s the turn per frame is taken from the agent's speed.
class WheelRotation : public Behaviour {
public:
    static void describe(TypeInfo<WheelRotation>& t);

    float speed = 0;  // degrees a frame, whatever the frame's length

    void start() override;
    void update() override;

    void UpdateSpeed();
};

} // namespace rr
