#pragma once
#include "engine/core/Component.h"

namespace rr {

// Marks where a frame's update phase begins for the replay recorder and player: the app makes
// it before every other object, so its update runs first in each frame, where the riding bot's
// keys change too. It also tells of the replay files written since the frame before.
class ReplayPhase : public Behaviour {
public:
    void update() override;
};

} // namespace rr
