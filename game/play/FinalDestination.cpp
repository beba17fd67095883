/*
 * Runs the hold timer of a finish trigger. A valid entry sets startTimer, update adds frame time
 * while it is set, and leaving clears both. Once the hold is full, update marks the class-wide
 * state, switches the zone off and tells the level controller. CheckParking runs beside this on
 * its own repeating timer and only reads startTimer, to set the sign and the cubes.
 */
#include "game/play/FinalDestination.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/TypeInfo.h"
#include "game/common/PlayerVehicle.h"
#include "game/play/GameControllerScript.h"

namespace rr {

void FinalDestination::describe(TypeInfo<FinalDestination>& t) {
    using F = FinalDestination;
    t.field("parkingSign", &F::parkingSign)
        .field("reverseParking", &F::reverseParking)
        .field("upDownCubes", &F::upDownCubes)
        .field("desiredTag", &F::desiredTag)
        .field("gameManagerScript", &F::gameManagerScript)
        .method("CheckParking", &F::CheckParking)
        .property("holding", &F::holding);
}

void FinalDestination::start() {
    timer = 0;
    shared(world()).reached = false;
    startTimer = false;
    // The first check comes 5 s after start, then one each second, so the sign can trail an entry
    // or exit.
    invokeRepeating(&FinalDestination::CheckParking, 5.0f, 1.0f);
}

// The finish waits for the bike: a superhero walking in on foot neither starts nor stops the hold.
bool FinalDestination::counts(Collider& other) const {
    return other.gameObject().compareTag(desiredTag) && !isWalkingCharacter(other.gameObject());
}

void FinalDestination::onTriggerEnter(Collider& other) {
    if (!counts(other)) return;
    // The zone's forward is negated, so 0 degrees means the bike faces exactly opposite to it.
    const float angle = angleBetween(-transform().forward(), other.gameObject().transform().forward());
    // Two decimals are plenty for a level designer checking how a bike stood.
    world().log().write(plainDecimal(std::round(angle * 100.0f) / 100.0f));
    // Exactly 45 degrees is refused, and the negated test also refuses an angle that is not a
    // number.
    if (reverseParking && !(angle < kReverseParkingAngle)) return;
    startTimer = true;
    if (auto* sound = gameObject().getComponent<AudioSource>()) sound->play();
}

void FinalDestination::onTriggerExit(Collider& other) {
    if (!counts(other)) return;
    startTimer = false;
    timer = 0;
}

void FinalDestination::update() {
    if (!startTimer) return;
    timer += world().time().deltaTime;
    // With 0.5 s frames the sum is 1.5 after three and 2.0 after four, so the fourth completes the
    // hold.
    if (timer < kHoldSeconds) return;
    // Cleared first, so later updates stop at the guard above and one hold clears the level once.
    startTimer = false;
    shared(world()).reached = true;
    gameObject().setActive(false);
    if (gameManagerScript) gameManagerScript->LevelClear();
    world().log().write("Next Objective");
}

void FinalDestination::CheckParking() {
    if (!startTimer) {
        if (parkingSign) parkingSign->setActive(false);
        return;
    }
    if (parkingSign) parkingSign->setActive(true);
    // The cubes are only ever hidden here; unlike the sign, no branch shows them again.
    for (auto& cube : upDownCubes)
        if (cube) cube->setActive(false);
}

} // namespace rr
