/*
 * Keeps a saved pose and a count of chances, and spends one chance each time the bike is put back.
 * Save points feed changeResetPoint(), while the F key, the fall triggers and the crash sequence
 * all end in resetBike(), which decides between teleporting the bike and ending the level. The
 * bike is reached through `gameManager`, so without that reference no reset takes place.
 */
#include "game/track/infiniteResetSystem.h"

#include "engine/core/Format.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/Text.h"
#include "game/play/GameControllerScript.h"
#include "game/track/CarReset.h"
#include "kit/bike/BikeController.h"

namespace rr {

namespace {
constexpr float kSavedNoticeSeconds = 2;
} // namespace

void infiniteResetSystem::describe(TypeInfo<infiniteResetSystem>& t) {
    t.field("resetPoint", &infiniteResetSystem::resetPoint)
        .field("resetChances", &infiniteResetSystem::resetChances)
        .field("resetChancesText", &infiniteResetSystem::resetChancesText)
        .field("positionSaved", &infiniteResetSystem::positionSaved)
        .field("resetPointPos", &infiniteResetSystem::resetPointPos)
        .field("resetPointRot", &infiniteResetSystem::resetPointRot)
        .field("gameManager", &infiniteResetSystem::gameManager);
    t.method("resetBike", &infiniteResetSystem::resetBike)
        .method("deactivatePositionSaved", &infiniteResetSystem::deactivatePositionSaved);
}

void infiniteResetSystem::awake() {
    if (!gameManager) gameManager = Ref<GameControllerScript>(world().findObjectOfType<GameControllerScript>());
    showChances();
    // Seeds the saved pose from the starting point, so a reset before the first save point has
    // somewhere to go. The saved notice shows here as well.
    changeResetPoint(resetPoint.get());
}

void infiniteResetSystem::update() {
    if (Input* input = world().module<Input>(); input && input->getKeyDown(Key::F)) resetBike();
}

void infiniteResetSystem::onDisable() { cancelInvoke(); }

void infiniteResetSystem::showChances() {
    if (resetChancesText) resetChancesText->text = plainDecimal(resetChances);
}

void infiniteResetSystem::changeResetPoint(Transform* newResetPoint) {
    resetPoint = Ref<Transform>(newResetPoint);
    // A null point keeps the last saved pose, though `resetPoint` itself becomes empty and the
    // notice still appears.
    if (newResetPoint) {
        resetPointPos = newResetPoint->position();
        resetPointRot = newResetPoint->rotation();
    }
    if (positionSaved) positionSaved->setActive(true);
    invoke(&infiniteResetSystem::deactivatePositionSaved, kSavedNoticeSeconds);
}

void infiniteResetSystem::resetBike() {
    // Fall zones overlap where segments meet: a bike falling into two at once is put back, and
    // pays, once.
    const int64_t frame = world().time().frameCount;
    if (frame == lastResetFrame_) return;
    // Tested before the bike is looked up. Starting with 3 chances, three resets bring the count
    // to 0 and the fourth request calls gameOver().
    if (resetChances <= 0) {
        if (gameManager) gameManager->gameOver();
        return;
    }
    GameObject* bike = gameManager ? gameManager->playerRef.get() : nullptr;
    // Leaving here costs nothing: the chance is taken and the frame recorded only once the bike
    // has been moved.
    if (!bike) return;
    // Stopped, spin included, and recovered from a crash: a bike put back turning or lying
    // down would fall straight over again.
    teleportBike(bike->transform(), bike->getComponent<Rigidbody>(), resetPointPos, resetPointRot);
    resetChances -= 1;
    lastResetFrame_ = frame;
    showChances();
}

void infiniteResetSystem::ResetCar() {
    GameObject* bike = gameManager ? gameManager->playerRef.get() : nullptr;
    const BikeController* controller = bike ? bike->getComponentInChildren<BikeController>() : nullptr;
    // Only a controller that reports no crash stops the reset; when no controller is found, the
    // request still goes on to resetBike().
    if (controller && !controller->crashed()) return;
    resetBike();
}

void infiniteResetSystem::deactivatePositionSaved() {
    if (positionSaved) positionSaved->setActive(false);
}

void automaticResetInfiniteMode::describe(TypeInfo<automaticResetInfiniteMode>& t) {
    t.field("resetManager", &automaticResetInfiniteMode::resetManager);
}

void automaticResetInfiniteMode::awake() {
    if (!resetManager) resetManager = Ref<infiniteResetSystem>(world().findObjectOfType<infiniteResetSystem>());
}

// Goes straight to resetBike(), not ResetCar(), because a bike that fell off the road need not
// have crashed.
void automaticResetInfiniteMode::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("Player") && resetManager) resetManager->resetBike();
}

} // namespace rr
