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
//
// Keys and on-screen buttons are all or nothing, so their steering is eased: it builds up over
// a moment, lets go a little faster, and asks for less the faster the bike goes; a short tap
// nudges the bike instead of throwing it onto a new heading. Sticks, the pad and the tilt are
// passed through as they are. The bike is ridden only while the level is being played: before
// play and while paused nothing moves it, and after a level clear it brakes to a stop.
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
    // Digital steering: how fast it builds up and lets go (full travel per second), and the
    // share of it left at steerEaseSpeed km/h and above.
    float steerRiseRate = 2.5f;
    float steerFallRate = 5;
    float highSpeedSteerShare = 0.5f;
    float steerEaseSpeed = 80;

    void update() override;
    void onDisable() override;

private:
    BikeController* bike();
    // What the level allows: riding, braking to a stop, or nothing.
    enum class Riding { Free, Stop, Held };
    Riding riding();
    float easedSteer(float digital, float speedKmh, float dt);
    Ref<BikeController> bike_;
    float digitalSteer_ = 0;
};

} // namespace rr
