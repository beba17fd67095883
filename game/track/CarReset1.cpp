/*
 * Two resets for the bike, one to the nearest of a list of points and one to a stored position,
 * sharing findTaggedPlayer for the lookup and teleportBike for the move. Each start schedules the
 * lookup, and a ResetCar that comes before it has found a bike does nothing. The F key triggers
 * only the nearest-point reset here; the other waits for a call to its ResetCar.
 */
#include "game/track/CarReset1.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/TypeInfo.h"
#include "game/track/CarReset.h"

namespace rr {

namespace {
constexpr float kBlindSeconds = 5;
constexpr float kFarAway = 1e10f;
} // namespace

void findTaggedPlayer(World& world, Ref<Transform>& car, Ref<Rigidbody>& body) {
    GameObject* tagged = world.findWithTag("Player");
    if (!tagged) return;
    // The tagged object may be a collider child, so the search goes up to the body that moves the
    // whole bike. With no body found, the hierarchy's root is taken and body becomes empty.
    Rigidbody* rb = tagged->getComponentInParent<Rigidbody>();
    body = Ref<Rigidbody>(rb);
    car = Ref<Transform>(rb ? &rb->transform() : &tagged->transform().root());
}

void carReset1::describe(TypeInfo<carReset1>& t) {
    t.field("resetParent", &carReset1::resetParent);
    t.method("ResetCar", &carReset1::ResetCar).method("playerInitiation", &carReset1::playerInitiation);
}

void carReset1::start() {
    resetArray.clear();
    if (resetParent)
        for (Transform* point : resetParent->children()) resetArray.emplace_back(point);
    invoke(&carReset1::playerInitiation, kBlindSeconds);
}

void carReset1::playerInitiation() { findTaggedPlayer(world(), car, carBody); }

void carReset1::update() {
    if (Input* input = world().module<Input>(); input && input->getKeyDown(Key::F)) ResetCar();
}

void carReset1::ResetCar() {
    if (!car) return;
    const Vec3 at = car->position();
    float nearest = kFarAway;
    Transform* best = nullptr;
    for (const Ref<Transform>& point : resetArray) {
        if (!point) continue;
        const float d = glm::distance(point->position(), at);
        if (d < nearest) {  // the first of equals stays
            nearest = d;
            best = point.get();
        }
    }
    if (!best) return;  // a scene without points: nothing to put the bike back at
    closestTransform_ = Ref<Transform>(best);
    // Only the point's yaw is used: a point at (10, 90, 5) gives the bike (0, 90, 0), so a tilted
    // point does not tilt the bike.
    teleportBike(*car, carBody.get(), best->position(), fromEuler({0, best->eulerAngles().y, 0}));
}

void checkPointReset::describe(TypeInfo<checkPointReset>& t) {
    t.method("ResetCar", &checkPointReset::ResetCar).method("playerInitiation", &checkPointReset::playerInitiation);
}

void checkPointReset::start() { invoke(&checkPointReset::playerInitiation, kBlindSeconds); }

void checkPointReset::playerInitiation() { findTaggedPlayer(world(), car, carBody); }

void checkPointReset::ResetCar() {
    if (!car) return;
    const Vec3 point = world().classWide<Shared>().lastCheckPoint;
    world().log().write("in reset function " + toString(point));
    teleportBike(*car, carBody.get(), point, car->rotation());
}

} // namespace rr
