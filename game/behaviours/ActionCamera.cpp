/*
 * Runs one timed showing of a camera per activation. Enabling the object schedules DisableMe,
 * looks up the player and the chase camera afresh, and lets update home in on the bike. DisableMe
 * ends the showing and switches the object off, so the next activation starts the cycle again from
 * the pose that start() stored.
 */
#include "game/behaviours/ActionCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/TypeInfo.h"
#include "game/camera/BikeCamera.h"
#include "kit/camera/VirtualCamera.h"

namespace rr {

void DisableThisGameobject::describe(TypeInfo<DisableThisGameobject>& t) {
    using D = DisableThisGameobject;
    t.field("time", &D::time)
        .field("playerBike", &D::playerBike)
        .field("isLookAtPlayer", &D::isLookAtPlayer)
        .field("cameraFollowSpeed", &D::cameraFollowSpeed);
    t.method("DisableMe", &D::DisableMe);
}

void DisableThisGameobject::onEnable() {
    invoke(&DisableThisGameobject::DisableMe, time);
    GameObject* player = world().findWithTag("Player");
    playerBike = player ? Ref<Transform>(&player->transform()) : Ref<Transform>();
    bikeCamera = Ref<BikeCamera>(world().findObjectOfType<BikeCamera>());
    isLookAtPlayer = true;
    // False until DisableMe has ended a showing, so the first one keeps the authored pose instead
    // of jumping to the fields' initial origin.
    if (isSecondTime) {
        transform().setPosition(actionCameraPosition);
        transform().setRotation(actionCameraRotation);
    }
}

void DisableThisGameobject::start() {
    actionCameraPosition = transform().position();
    actionCameraRotation = transform().rotation();
}

void DisableThisGameobject::update() {
    if (!isLookAtPlayer || !playerBike) return;
    transform().lookAt(*playerBike);
    // Moves along the direction just set by lookAt, so the turn must come first. At speed 5 and a
    // 0.02 s frame it advances 0.1 units.
    transform().setPosition(transform().position() +
                            transform().forward() * (world().time().deltaTime * static_cast<float>(cameraFollowSpeed)));
}

void DisableThisGameobject::DisableMe() {
    if (bikeCamera)
        if (auto* view = bikeCamera->gameObject().getComponent<VirtualCamera>()) view->setEnabled(true);
    isLookAtPlayer = false;
    isSecondTime = true;
    gameObject().setActive(false);
}

} // namespace rr
