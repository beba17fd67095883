#pragma once
#include <string>

#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;
class BikeController;

// On the player's bike: fills the bike controller's input every frame from every way a player
// may ride. The on-screen widgets of the chosen scheme (virtual buttons by name, the device
// tilt in tilt mode, the steering wheel's touch pad), and always the keyboard (W/S or the up
// and down arrows for throttle and brake, A/D or the left and right arrows to steer, X and Z
// to lean forward and back) and a gamepad (triggers, left stick), so a player at a desk is
// never stuck with a touch-only scheme.
class PlayerBikeInput : public Behaviour {
public:
    static void describe(TypeInfo<PlayerBikeInput>& t);

    std::string throttleButton = "accelerate";
    std::string brakeButton = "brake";
    std::string leftButton = "left";
    std::string rightButton = "right";
    std::string leanForwardButton = "leanForward";
    std::string leanBackButton = "leanBack";
    std::string steeringPad = "steeringWheel";
    // Below this speed in km/h, holding the brake backs the bike up.
    float reverseBelowKmh = 2;

    void update() override;
    void onDisable() override;

private:
    BikeController* bike();
    Ref<BikeController> bike_;
};

} // namespace rr
