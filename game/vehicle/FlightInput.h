#pragma once
#include <string>

#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;
class flyingTruck;

// The flight controls of a desk, beside the on-screen ones: it turns the keyboard, a gamepad
// and the on-screen flight buttons (virtual buttons by name, held with the mouse) into the
// flight manager's presses and releases. T (pad A) takes off, L (pad B) lands; W/S or the up
// and down arrows (left stick) climb and dive; A/D or the left and right arrows (left stick)
// bank and turn; Space (pad X) boosts; + and - (D-pad up and down) set the cruising speed.
// It acts only while the level is being played; the manager on its own object is used, else
// the one in the scene.
class FlightInput : public Behaviour {
public:
    static void describe(TypeInfo<FlightInput>& t);

    std::string climbButton = "climb";
    std::string diveButton = "dive";
    std::string leftButton = "turnLeft";
    std::string rightButton = "turnRight";
    std::string boostButton = "boost";
    float speedStep = 5;  // cruising speed a press of + or - adds or takes

    void update() override;
    void onDisable() override;

private:
    flyingTruck* flight();
    void releaseAll(flyingTruck& ft);
    void changeSpeed(flyingTruck& ft, float by);

    Ref<flyingTruck> flight_;
    int pitch_ = -1;  // the pitch held now: 0 climb, 1 dive, -1 none
    int turn_ = -1;   // the turn held now: 0 right, 1 left, -1 none
    bool boost_ = false;
};

} // namespace rr
