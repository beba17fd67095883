#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rr {

template <class T>
class TypeInfo;

// The bot's route of a frame: every AutoRoute joined, in world space, with each point's marks.
struct AutoRiderRoute {
    std::vector<Vec3> points;
    std::vector<float> speeds;
    std::vector<bool> straight, nitro, steady;
};

// A riding bot for headless runs (--autoplay): it plays the level as a simple player would,
// through the same keys. It picks the on-screen buttons scheme when the level asks for one,
// holds the throttle, follows the level's AutoRoutes when it has them (braking for its slow
// points, firing nitro where it says), steers at the finish zone and stops in it, leans to land level after a jump, and presses
// "F" to put the bike back when it has crashed or stuck. In a superhero level it first walks the
// character to the nearest parked bike it owns or can pay for, of those that carry what the level
// asks for (wings where it marks a flight, a gun where it has targets), buys it if need be and
// rides it, firing at the targets ahead.
// When the level ends it logs how and asks the app to quit (unless told to stay).
class AutoRider : public Behaviour {
public:
    static void describe(TypeInfo<AutoRider>& t);

    float stuckAfter = 3;     // seconds below stuckSpeed at full throttle before a reset
    float stuckSpeed = 3;     // km/h
    float crashedAfter = 1;   // seconds crashed before a reset
    float arriveDistance = 4;  // metres from the finish zone's centre where it stands
    float brakeDeceleration = 4;  // m/s² it counts on when braking for the finish
    float lookAheadDistance = 6;  // on a steady route: metres ahead it steers at, plus
    float lookAheadTime = 0.5f;   // this many seconds of its speed
    float fullSteerAngle = 15;    // degrees off the aim at which it holds the bars over
    bool quitWhenDone = true;     // off: a scenario plays on after the level (back to the menu, say)

    void update() override;

private:
    void ride();
    // On foot in a superhero level: to a bike, and onto it. False when not on foot.
    bool walkToBike();
    void hold(int key, bool held);
    void pressReset();
    // On a flying level with a flight route: flies it (AutoRiderFlight.cpp). False once the
    // bike has landed after it, or where there is nothing to fly.
    bool fly();
    // Holds fire while a target lies straight ahead of the ridden bike's gun, and launches a
    // missile when one is ready.
    void fireAhead();

    float stuckFor_ = 0;
    float crashedFor_ = 0;
    float resetCooldown_ = 0;
    bool ended_ = false;
    size_t nextPoint_ = 0;  // index of the level route's point being ridden at
    float steerShare_ = 0;  // the part of a steering press owed, carried from frame to frame
    float brakeShare_ = 0;  // the same for the brake
    AutoRiderRoute route_;
    size_t routeSize_ = 0;      // the route as it stood last frame
    Vec3 routeFront_{};
    Vec3 routePoint_{};         // the point being ridden at, to find again when the route changes
    bool haveRoutePoint_ = false;
    Vec3 lastPosition_{};
    size_t nextAirPoint_ = 0;  // index of the flight route's point being flown at
    bool landing_ = false;
    bool flightDone_ = false;
    bool halted_ = false;   // the flight was halted last frame and the keys let go
    float climbFor_ = 0;    // seconds of climbing left after a halt
};

} // namespace rr
