// The riding bot's flight: take-off, the level's flight route, firing at targets ahead, and the
// landing after the route's last point.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/vehicle/AutoFlightRoute.h"
#include "game/vehicle/AutoRider.h"
#include "game/vehicle/Enemy.h"
#include "game/vehicle/FlyingTruck.h"
#include "game/vehicle/Gun.h"
#include "game/vehicle/GunManager.h"

namespace rr {

namespace {
constexpr float kPointReached = 10;   // metres across the ground
constexpr float kHeightBand = 1.5f;   // metres off the point's height it lets be
constexpr float kAimAngle = 3;        // degrees off the nose a target may lie to be fired at
constexpr float kFireRange = 80;      // metres

float across(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }
} // namespace

bool AutoRider::fly() {
    World& w = world();
    flyingTruck* ft = w.findObjectOfType<flyingTruck>();
    AutoFlightRoute* route = w.findObjectOfType<AutoFlightRoute>();
    if (!ft || !route || route->points.empty()) return false;
    if (!ft->playerTransform) return true;  // the manager has not found the bike yet
    if (!ft->flyingObjects) return false;   // a bike without wings rides
    const Transform& t = *ft->playerTransform;
    const Vec3 pos = t.position();
    if (route->takeOffDistance > 0 && !ft->airborne() && !ft->inLandingMode) {
        if (across(route->points.front(), pos) >= route->takeOffDistance) return false;  // ride there first
        // At the take-off: the first time, or again after a fall put the bike back before it.
        flightDone_ = landing_ = false;
        nextAirPoint_ = 0;
    }
    if (flightDone_) return false;
    const Key keys[] = {Key::W, Key::S, Key::A, Key::D, Key::J};
    auto releaseAll = [&] {
        for (Key k : keys) hold(static_cast<int>(k), false);
    };
    Input* input = w.module<Input>();
    if (!input) return false;

    if (landing_) {
        releaseAll();
        if (ft->inLandingMode) return true;
        flightDone_ = true;  // on the ground: ride to the finish from here
        return false;
    }
    if (!ft->airborne()) {
        releaseAll();
        input->pressKey(Key::T);
        return true;
    }
    while (nextAirPoint_ < route->points.size() && across(route->points[nextAirPoint_], pos) < kPointReached)
        ++nextAirPoint_;
    if (nextAirPoint_ >= route->points.size()) {
        releaseAll();
        input->pressKey(Key::L);
        landing_ = true;
        return true;
    }
    // Halted by an obstacle ahead: let go of every key for a frame, then climb for a moment, a
    // fresh press that sets the bike flying again and lifts it over what stopped it.
    if (!ft->inFlyMode) {
        if (!halted_) {
            releaseAll();
            halted_ = true;
            return true;
        }
        climbFor_ = 1.5f;
    }
    halted_ = false;
    climbFor_ = std::max(0.0f, climbFor_ - w.time().deltaTime);
    const Vec3 goal = route->points[nextAirPoint_];
    Vec3 to = goal - pos;
    Vec3 fwd = t.forward();
    to.y = fwd.y = 0;
    float side = 0;
    if (glm::length(to) > 1e-3f && glm::length(fwd) > 1e-3f) side = glm::cross(glm::normalize(fwd), glm::normalize(to)).y;
    hold(static_cast<int>(Key::D), side > 0.05f);
    hold(static_cast<int>(Key::A), side < -0.05f);
    hold(static_cast<int>(Key::W), climbFor_ > 0 || goal.y - pos.y > kHeightBand);
    hold(static_cast<int>(Key::S), climbFor_ <= 0 && pos.y - goal.y > kHeightBand);

    fireAhead();
    return true;
}

void AutoRider::fireAhead() {
    World& w = world();
    bool aimed = false;
    GunManager* guns = w.findObjectOfType<GunManager>();
    if (guns && guns->isActiveAndEnabled() && guns->currentGun && guns->currentGun->instPos) {
        const Transform& muzzle = *guns->currentGun->instPos;
        for (Enemy* e : w.findObjectsOfType<Enemy>()) {
            const Vec3 d = e->transform().position() - muzzle.position();
            const float dist = glm::length(d);
            if (dist > kFireRange || dist < 1) continue;
            if (angleBetween(d, muzzle.forward()) < kAimAngle) aimed = true;
        }
        if (aimed && guns->allowToShootMissile && guns->MissilesCount > 0)
            if (Input* input = w.module<Input>()) input->pressKey(Key::K);
    }
    hold(static_cast<int>(Key::J), aimed);
}

} // namespace rr
