#pragma once
#include "engine/core/Component.h"

namespace rr {

// The replay bar along the bottom of the window while a replay plays: where the run is, the
// speed, and the keys (Space pauses, - and + change the speed, Backspace jumps back 5 s).
class ReplayBar : public Behaviour {
public:
    void onGUI() override;
};

} // namespace rr
