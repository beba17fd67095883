#pragma once
// Guidance arrows and parking markers bob up and down: on their first frame they start the
// clip "UpDownAnim" of the animation on their object, at a quarter of its speed.
#include "engine/core/Component.h"

namespace rr {

class PlayArrowAnimation : public Behaviour {
public:
    void start() override;
};

class PlayParkAnimation : public Behaviour {
public:
    void start() override;
};

} // namespace rr
