#include "game/vehicle/AutoRider.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/scene/TypeInfo.h"
#include "game/play/FinalDestination.h"
#include "game/play/GameControllerScript.h"
#include "kit/bike/BikeController.h"
#include "kit/bike/BikeDynamics.h"

namespace rr {

namespace {
constexpr int kButtonsScheme = 0;
}

void AutoRider::describe(TypeInfo<AutoRider>& t) {
    t.field("stuckAfter", &AutoRider::stuckAfter)
        .field("stuckSpeed", &AutoRider::stuckSpeed)
        .field("crashedAfter", &AutoRider::crashedAfter)
        .field("arriveDistance", &AutoRider::arriveDistance)
        .field("brakeDeceleration", &AutoRider::brakeDeceleration);
}

void AutoRider::hold(int key, bool held) {
    if (Input* input = world().module<Input>()) input->setKey(static_cast<Key>(key), held);
}

void AutoRider::pressReset() {
    if (Input* input = world().module<Input>()) input->pressKey(Key::F);
    resetCooldown_ = 2;
    stuckFor_ = crashedFor_ = 0;
}

void AutoRider::update() {
    World& w = world();
    GameControllerScript* level = w.findObjectOfType<GameControllerScript>();
    if (!level) return;
    switch (level->currentState) {
    case GameState::isControlSelection: level->selectControls(kButtonsScheme); break;
    case GameState::isGamePlay: ride(); break;
    case GameState::isLevelClear:
    case GameState::isGameOver:
        if (!ended_) {
            ended_ = true;
            for (Key k : {Key::W, Key::S, Key::A, Key::D, Key::X, Key::Z}) hold(static_cast<int>(k), false);
            w.log().write(fmt::format("Autoplay: level {} after {} s",
                                      level->currentState == GameState::isLevelClear ? "cleared" : "failed",
                                      plainDecimal(std::round(static_cast<float>(w.time().time) * 10) / 10)));
            w.platform().quit();
        }
        break;
    default: break;
    }
}

void AutoRider::ride() {
    World& w = world();
    GameControllerScript* level = w.findObjectOfType<GameControllerScript>();
    BikeController* bike = level->playerRef ? level->playerRef->getComponentInChildren<BikeController>() : nullptr;
    if (!bike) return;
    const float dt = w.time().deltaTime;
    const Transform& t = bike->transform();
    // Steer at the finish zone, the way a player looks down the road, and stop in it.
    float steer = 0;
    bool arriving = false;
    if (FinalDestination* finish = w.findObjectOfType<FinalDestination>()) {
        Vec3 to = finish->transform().position() - t.position();
        Vec3 fwd = t.forward();
        to.y = fwd.y = 0;
        // Start braking early enough to stop in the zone: v² / 2a from the bike's speed.
        const float v = bike->speedKmh() / 3.6f;
        arriving = glm::length(to) < arriveDistance + v * v / (2 * std::max(1.0f, brakeDeceleration));
        if (glm::length(to) > 1e-3f && glm::length(fwd) > 1e-3f) {
            const float side = glm::cross(glm::normalize(fwd), glm::normalize(to)).y;  // + when the goal lies to the right
            if (side > 0.05f) steer = 1;
            else if (side < -0.05f) steer = -1;
        }
    }
    const bool braking = arriving && bike->speedKmh() > 4;
    hold(static_cast<int>(Key::W), !arriving);
    hold(static_cast<int>(Key::S), braking);
    hold(static_cast<int>(Key::A), steer < 0);
    hold(static_cast<int>(Key::D), steer > 0);

    // In the air, lean to bring the nose level for the landing.
    const float pitch = bike::pitchAngle(t.rotation());
    const bool air = !bike->grounded();
    hold(static_cast<int>(Key::X), air && pitch > 8);
    hold(static_cast<int>(Key::Z), air && pitch < -8);

    resetCooldown_ = std::max(0.0f, resetCooldown_ - dt);
    crashedFor_ = bike->crashed() ? crashedFor_ + dt : 0;
    stuckFor_ = !arriving && !bike->crashed() && bike->speedKmh() < stuckSpeed ? stuckFor_ + dt : 0;
    if (resetCooldown_ <= 0 && (crashedFor_ > crashedAfter || stuckFor_ > stuckAfter)) pressReset();
}

} // namespace rr
