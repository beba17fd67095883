/*
 * Turns trigger contacts into canvas calls: enter and exit both ask isWalkingPlayer, and only a
 * collider that passes reaches the manager. That check also looks up transformationManager when it
 * is empty, so the two handlers can use it without a null test of their own.
 */
#include "game/vehicle/inGameBikeSelection.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/TypeInfo.h"
#include "game/vehicle/BikeCharacterTransformation.h"

namespace rr {

void inGameBikeSelection::describe(TypeInfo<inGameBikeSelection>& t) {
    t.field("bikeValue", &inGameBikeSelection::bikeValue);
}

void inGameBikeSelection::awake() {
    transformationManager = Ref<BikeCharacterTransformation>(world().findObjectOfType<BikeCharacterTransformation>());
}

bool inGameBikeSelection::isWalkingPlayer(const Collider& other) {
    const GameObject& o = other.gameObject();
    if (o.tag() != "Player") return false;
    // A manager made after this trigger is found at the first visit.
    if (!transformationManager) awake();
    if (!transformationManager) return false;
    const GameObject* hero = transformationManager->selectedSuperHero.get();
    // The hero itself or a child of it passes, so a collider on a child object counts. With no
    // hero selected nothing does.
    return hero && (&o == hero || o.transform().isChildOf(hero->transform()));
}

void inGameBikeSelection::onTriggerEnter(Collider& other) {
    if (isWalkingPlayer(other)) transformationManager->activateCanvas(bikeValue);
}

void inGameBikeSelection::onTriggerExit(Collider& other) {
    if (isWalkingPlayer(other)) transformationManager->deactivateCanvas();
}

} // namespace rr
