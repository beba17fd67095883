/*
 * Plays the finish as a chain of delayed calls. The trigger swaps the cameras and lights Fire1;
 * each following step replaces the previous firework and schedules the next step, until LevelClear
 * passes the end on to the controller. As each step is scheduled by the one before it, changing
 * one delay shifts everything after it.
 */
#include "game/play/GameCompleteFinalDestination.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/TypeInfo.h"
#include "game/common/PlayerVehicle.h"
#include "game/play/GameControllerScript.h"

namespace rr {

namespace {
// Lets a scene leave objects unset: an empty reference is skipped.
void show(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}
} // namespace

void GameCompleteFinalDestination::describe(TypeInfo<GameCompleteFinalDestination>& t) {
    using G = GameCompleteFinalDestination;
    t.field("GC", &G::GC)
        .field("FinalCamera", &G::FinalCamera)
        .field("Fire1", &G::Fire1)
        .field("Fire2", &G::Fire2)
        .field("Fire3", &G::Fire3)
        .field("Fire4", &G::Fire4)
        .field("FireSound", &G::FireSound)
        .method("Fire2On", &G::Fire2On)
        .method("Fire3On", &G::Fire3On)
        .method("Fire4On", &G::Fire4On)
        .method("LevelClear", &G::LevelClear);
}

void GameCompleteFinalDestination::start() { GC = world().findObjectOfType<GameControllerScript>(); }

void GameCompleteFinalDestination::onTriggerEnter(Collider& other) {
    // callOnce is set at the first accepted entry and not reset here, so another collider of the
    // vehicle cannot start a second chain.
    if (!isPlayerVehicle(other.gameObject()) || callOnce) return;
    callOnce = true;
    if (GC) show(GC->cameraObj, false);
    show(FinalCamera, true);
    // The first firework has none before it to hide, so an empty reference is passed.
    nextFire(nullptr, Fire1);
    invoke(&GameCompleteFinalDestination::Fire2On, 1.0f);
}

void GameCompleteFinalDestination::Fire2On() {
    nextFire(Fire1, Fire2);
    invoke(&GameCompleteFinalDestination::Fire3On, 1.0f);
}

void GameCompleteFinalDestination::Fire3On() {
    nextFire(Fire2, Fire3);
    invoke(&GameCompleteFinalDestination::Fire4On, 1.0f);
}

void GameCompleteFinalDestination::Fire4On() {
    nextFire(Fire3, Fire4);
    // Fireworks start at about 0, 1, 2 and 3 s after entry, so the clear comes at about 4 s.
    invoke(&GameCompleteFinalDestination::LevelClear, 1.0f);
}

void GameCompleteFinalDestination::LevelClear() {
    if (GC) GC->LevelClear();
}

void GameCompleteFinalDestination::nextFire(const Ref<GameObject>& from, const Ref<GameObject>& to) {
    show(from, false);
    show(to, true);
    if (FireSound) FireSound->play();
}

} // namespace rr
