#include "game/track/CarReset.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/TypeInfo.h"
#include "game/hud/BikeGUI.h"
#include "game/play/GameControllerScript.h"
#include "kit/bike/BikeController.h"

namespace rr {

void teleportBike(Transform& bike, Rigidbody* body, const Vec3& position, const Quat& rotation) {
    if (body) {
        body->setVelocity(Vec3(0));
        // A bike put back spinning would fall straight over again.
        body->setAngularVelocity(Vec3(0));
    }
    bike.setPositionAndRotation(position, rotation);
    if (auto* controller = bike.gameObject().getComponent<BikeController>()) controller->recover();
    // In flight the speed figure is measured from the distance covered: the jump is none.
    if (auto* gauges = bike.gameObject().getComponent<BikeGUI>()) gauges->putBack();
}

void carReset::describe(TypeInfo<carReset>& t) {
    t.field("closestTransform", &carReset::closestTransform).field("CarResetEvent", &carReset::CarResetEvent);
    t.method("ResetCar", &carReset::ResetCar)
        .method("playerInitiation", &carReset::playerInitiation)
        .method("findPlayer", &carReset::findPlayer);
}

void carReset::start() {
    gameControllerScript = Ref<GameControllerScript>(world().findObjectOfType<GameControllerScript>());
    if (gameControllerScript) closestTransform = gameControllerScript->instPoint;
    invoke(&carReset::playerInitiation, 1.0f);
}

bool carReset::takePlayer() {
    if (!gameControllerScript || !gameControllerScript->playerRef) return false;
    GameObject& bike = *gameControllerScript->playerRef;
    car_ = Ref<Transform>(&bike.transform());
    carBody = Ref<Rigidbody>(bike.getComponent<Rigidbody>());
    return true;
}

void carReset::playerInitiation() {
    initiated_ = true;
    if (!takePlayer()) invokeRepeating(&carReset::findPlayer, 1.0f, 1.0f);
}

void carReset::findPlayer() {
    if (takePlayer()) cancelInvoke(&carReset::findPlayer);
}

void carReset::update() {
    // A player feature, not a developer key: it acts in every build.
    if (Input* input = world().module<Input>(); input && input->getKeyDown(Key::F)) ResetCar();
}

void carReset::ResetCar() {
    if (!initiated_) return;  // blind for the first second
    takePlayer();             // the bike ridden now: a superhero level may have swapped it
    if (!car_) return;
    CarResetEvent.invoke(world());
    if (!closestTransform) return;
    teleportBike(*car_, carBody.get(), closestTransform->position(), closestTransform->rotation());
}

} // namespace rr
