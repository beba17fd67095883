/*
 * Turns contact with water, a fall-off zone, a fence or a transporter marker into a failed level.
 * Each handler first filters what it touched, then passes a reason text to the controller's
 * endWithGameOver. They differ in how they get that controller: the water is given it as a field,
 * the fall-off zone looks it up by type in start, and the fence and transporter look it up by tag
 * a few seconds after start. Until such a lookup succeeds the reference is null and the handler
 * does nothing.
 */
#include "game/play/Hazards.h"

#include "engine/core/Log.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/TypeInfo.h"
#include "game/common/GameModes.h"
#include "game/common/PlayerVehicle.h"
#include "game/common/PrefsKeys.h"
#include "game/play/GameControllerScript.h"

namespace rr {

namespace {
// The level controller on the object tagged "GameController", with that object.
Ref<GameControllerScript> taggedController(World& w, Ref<GameObject>& holder) {
    // The caller's holder is overwritten even when nothing is found, so it may end up null, or set
    // while the returned controller is null because the tagged object has no such component.
    holder = w.findWithTag("GameController");
    return holder ? Ref<GameControllerScript>(holder->getComponent<GameControllerScript>()) : nullptr;
}
} // namespace

// ---- water ---------------------------------------------------------------------------------

void waterDestroy::describe(TypeInfo<waterDestroy>& t) { t.field("s", &waterDestroy::s); }

void waterDestroy::onTriggerEnter(Collider& other) {
    if (!isPlayerVehicle(other.gameObject())) return;
    // The reference comes from the registered field, with no lookup to fall back on; when it is
    // unset the entry is only logged and the level goes on.
    if (s) s->endWithGameOver("The bike went into the water");
    else world().log().write("waterDestroy " + gameObject().name() + ": no level controller set");
}

// ---- fall-off zone -------------------------------------------------------------------------

void gameOverCollider::describe(TypeInfo<gameOverCollider>& t) {
    t.field("wastedText", &gameOverCollider::wastedText)
        .field("callGameOverDelay", &gameOverCollider::callGameOverDelay)
        .method("callGameOver", &gameOverCollider::callGameOver);
}

void gameOverCollider::start() { gameManager = world().findObjectOfType<GameControllerScript>(); }

void gameOverCollider::onTriggerEnter(Collider& other) {
    if (!isPlayerVehicle(other.gameObject()) || !wastedText) return;
    // The text shows at once and the failure follows: with the default delay of 2, an entry at 10
    // s shows it then and ends the level at 12 s.
    wastedText->setActive(true);
    invoke(&gameOverCollider::callGameOver, callGameOverDelay);
}

void gameOverCollider::callGameOver() {
    if (gameManager) gameManager->endWithGameOver("The bike fell off the course");
}

// ---- fence ---------------------------------------------------------------------------------

void fenceScript::describe(TypeInfo<fenceScript>& t) { t.method("gettingPlayer", &fenceScript::gettingPlayer); }

void fenceScript::start() { invoke(&fenceScript::gettingPlayer, 5.0f); }

// Looks once. If no tagged object exists at that moment, gameManager stays null and the fence
// ignores hits from then on.
void fenceScript::gettingPlayer() { gameManager = taggedController(world(), gameController); }

void fenceScript::onCollisionEnter(const Collision& collision) {
    // The mode is read from the preferences at each hit, so the value stored at that moment
    // decides.
    if (!gameManager || world().prefs().getInt(keys::kMode) != mode::kExpert) return;
    // A collision may carry no object, so that is tested before its tag is read.
    if (!collision.gameObject || !collision.gameObject->compareTag("Player")) return;
    world().log().write("Collision took place");
    gameManager->endWithGameOver("The bike hit a fence");
}

// ---- transporter ---------------------------------------------------------------------------

void carOnTransporter::describe(TypeInfo<carOnTransporter>& t) {
    t.method("afterPlayerInstantiate", &carOnTransporter::afterPlayerInstantiate);
}

void carOnTransporter::start() { invoke(&carOnTransporter::afterPlayerInstantiate, 2.0f); }

void carOnTransporter::afterPlayerInstantiate() {
    gameManager = taggedController(world(), gameController);
    player = world().findWithTag("Player");
}

void carOnTransporter::onTriggerEnter(Collider& other) {
    // Here the other collider is a marker, not the bike: the tag tested is "transporterCube",
    // unlike the "Player" checks of the other hazards.
    if (!gameManager || !other.gameObject().compareTag("transporterCube")) return;
    gameManager->endWithGameOver("The bike came off the transporter");
    world().log().write("Not on Trailer");
}

} // namespace rr
