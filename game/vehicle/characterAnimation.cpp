/*
 * Plays a stunt on the rider when a tagged collider enters, and can move the chase camera for it.
 * findPlayer collects the rider, animator and camera a second after start, or at the first entry
 * if no player is known by then. The entry then sets the animator's parameters, turns the rider's
 * IK off with a timer to restore it, and may start the camera routine, which hands over to a
 * second one for the way back.
 */
#include "game/vehicle/characterAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/TypeInfo.h"
#include "game/camera/BikeCamera.h"
#include "game/play/GameControllerScript.h"
#include "kit/bike/RiderAnimation.h"

namespace rr {

namespace {
constexpr float kFindPlayerDelay = 1;  // the level controller spawns the bike in its start
// This timer runs on its own and does not wait for the camera moves to end.
constexpr float kIkOffSeconds = 3;

// A draw from 0 to `bound` − 1; a bound the scene left at 0 or below keeps `current`.
int draw(World& world, int bound, int current) { return bound > 0 ? world.random().range(0, bound) : current; }
} // namespace

void characterAnimation::describe(TypeInfo<characterAnimation>& t) {
    t.field("tagToDetect", &characterAnimation::tagToDetect)
        .field("actionStateNumber", &characterAnimation::actionStateNumber)
        .field("selectRandomAction", &characterAnimation::selectRandomAction)
        .field("maxStates", &characterAnimation::maxStates)
        .field("animationNumber", &characterAnimation::animationNumber)
        .field("selectRandomAnimation", &characterAnimation::selectRandomAnimation)
        .field("maxAnimations", &characterAnimation::maxAnimations)
        .field("isChangeCameraPosition", &characterAnimation::isChangeCameraPosition)
        .field("cameraChangeSpeed", &characterAnimation::cameraChangeSpeed)
        .field("cameraHeight", &characterAnimation::cameraHeight)
        .field("cameraDistance", &characterAnimation::cameraDistance)
        .field("transitionTime", &characterAnimation::transitionTime)
        .field("gameManager", &characterAnimation::gameManager)
        .field("player", &characterAnimation::player)
        .field("playerAnimator", &characterAnimation::playerAnimator)
        .field("bikeAnimationController", &characterAnimation::bikeAnimationController)
        .field("bikeCameraController", &characterAnimation::bikeCameraController)
        .field("bikeCameraOriginalHeight", &characterAnimation::bikeCameraOriginalHeight)
        .field("bikeCameraOriginalDistance", &characterAnimation::bikeCameraOriginalDistance);
    t.method("findPlayer", &characterAnimation::findPlayer).method("resetBikeIK", &characterAnimation::resetBikeIK);
}

void characterAnimation::start() { invoke(&characterAnimation::findPlayer, kFindPlayerDelay); }

// Each part found is optional: later code tests each reference, so a player without an animator
// still gets the camera move.
void characterAnimation::findPlayer() {
    gameManager = Ref<GameControllerScript>(world().findObjectOfType<GameControllerScript>());
    player = gameManager ? gameManager->playerRef : Ref<GameObject>();
    if (player) {
        playerAnimator = Ref<Animator>(player->getComponentInChildren<Animator>(true));
        bikeAnimationController = Ref<RiderAnimation>(player->getComponentInChildren<RiderAnimation>(true));
    }
    bikeCameraController = Ref<BikeCamera>(world().findObjectOfType<BikeCamera>(true));
    if (bikeCameraController) {
        // The resting values are taken at lookup and not at each stunt, so a stunt that begins
        // with the camera still raised does not take the raised height for the resting one.
        bikeCameraOriginalHeight = bikeCameraController->height;
        bikeCameraOriginalDistance = bikeCameraController->distance;
    }
}

void characterAnimation::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(tagToDetect)) return;
    // A bike that arrives before the lookups takes them now.
    if (!player) findPlayer();
    if (bikeAnimationController) bikeAnimationController->ikEnabled = false;
    if (isChangeCameraPosition) startRoutine(changeBikeCamera());
    // The drawn number replaces the field, so a later draw with a bound of 0 or below would repeat
    // it. With maxStates at 3 the draw gives 0, 1 or 2.
    if (selectRandomAction) actionStateNumber = draw(world(), maxStates, actionStateNumber);
    if (playerAnimator) playerAnimator->setInteger("actionState", actionStateNumber);
    if (selectRandomAnimation) animationNumber = draw(world(), maxAnimations, animationNumber);
    if (playerAnimator) {
        playerAnimator->setInteger("animationNumber", animationNumber);
        // Set after both numbers, so they are already in place when the flag turns true.
        playerAnimator->setBool("actionRequired", true);
    }
    invoke(&characterAnimation::resetBikeIK, kIkOffSeconds);
}

void characterAnimation::resetBikeIK() {
    if (bikeAnimationController) bikeAnimationController->ikEnabled = true;
}

// Raises the camera until it reaches the target height or the time runs out, whichever is first.
// With the defaults and a resting height of 2 the target is 6, but 0.2 a second for 2 s ends near
// 2.4, with the distance grown by the same 0.4.
Routine characterAnimation::changeBikeCamera() {
    const float targetHeight = bikeCameraOriginalHeight + cameraHeight;
    world().log().write("desired height " + plainDecimal(targetHeight));
    world().log().write("desired distance " + plainDecimal(bikeCameraOriginalDistance + cameraDistance));
    float timer = 0;
    // The camera is tested again on each pass because it may be destroyed while the routine waits
    // between frames.
    while (bikeCameraController && bikeCameraController->height < targetHeight && timer < transitionTime) {
        const float dt = world().time().deltaTime;
        bikeCameraController->height += cameraChangeSpeed * dt;
        bikeCameraController->distance += cameraChangeSpeed * dt;
        timer += dt;
        co_await nextFrame();
    }
    // Started only after the rise has ended, so the two loops of one stunt never pull the camera
    // in opposite directions.
    startRoutine(changeCameraToOriginalPosition());
}

// Lowers the camera at twice the rate of the rise: a gain of 0.4 at the default speed takes about
// 1 s to undo.
Routine characterAnimation::changeCameraToOriginalPosition() {
    const float targetHeight = bikeCameraOriginalHeight;
    const float targetDistance = bikeCameraOriginalDistance;
    float timer = 0;
    // Height alone decides when the loop ends; the distance moves along with it and is put right
    // afterwards.
    while (bikeCameraController && bikeCameraController->height > targetHeight && timer < transitionTime) {
        const float dt = world().time().deltaTime;
        bikeCameraController->height -= 2 * cameraChangeSpeed * dt;
        bikeCameraController->distance -= 2 * cameraChangeSpeed * dt;
        timer += dt;
        co_await nextFrame();
    }
    if (!bikeCameraController) co_return;
    // The last step can go past the target and the time limit can stop short of it, so both values
    // are set exactly. Without this, small errors would remain after the stunt.
    bikeCameraController->height = targetHeight;
    bikeCameraController->distance = targetDistance;
}

} // namespace rr
