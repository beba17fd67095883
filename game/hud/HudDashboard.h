#pragma once
// The dashboard of the cockpit view: a tachometer needle and a speed read-out on the bike's own
// dash, driven by the values of the bike updated last. The chase camera's rig on the bike shows
// them only in the second fixed view (CameraSetPlayer).
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;

// Turns its object about its depth axis with the engine speed, keeping the pitch and yaw the
// dash gives it: the value of the bike updated last, or, while the bike it sits on flies, the
// engine speed that bike's own gauges show.
class HudNeedleManager : public Behaviour {
public:
    static void describe(TypeInfo<HudNeedleManager>& t);

    float thisAngle = -150;

    void update() override;
};

// Writes the speed figure into the 3D text on its object: the value of the bike updated last,
// or, while the bike it sits on flies (its controller switched off, so that value stands still
// at the take-off speed), the figure of that bike's own gauges: how fast it moves along its
// path, measured every frame whether the dash shows or not.
class HudSpeedManager : public Behaviour {
public:
    void lateUpdate() override;
};

} // namespace rr
