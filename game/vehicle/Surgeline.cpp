#include "game/vehicle/Surgeline.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

namespace {
constexpr float kFindCarDelay = 1;  // the level controller spawns the bike in its start
}

void Surgeline::describe(TypeInfo<Surgeline>& t) {
    t.field("Car", &Surgeline::Car).field("speed", &Surgeline::speed);
    t.method("findCar", &Surgeline::findCar);
}

void Surgeline::start() { invoke(&Surgeline::findCar, kFindCarDelay); }

void Surgeline::findCar() { Car = Ref<GameObject>(world().findWithTag("Player")); }

void Surgeline::onTriggerStay(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    // A bike of several colliders reports each; it is pushed once a step all the same.
    const double step = world().time().fixedTime;
    if (step == pushedAt_) return;
    if (!Car) findCar();
    Rigidbody* body = Car ? Car->getComponentInParent<Rigidbody>() : nullptr;
    if (!body) return;
    pushedAt_ = step;
    body->addForce(Car->transform().forward() * static_cast<float>(speed));
}

} // namespace rr
