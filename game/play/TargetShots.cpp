/*
 * Counts destroyed targets up towards a set total and clears the level through the controller
 * after a delay. The counter text is optional; the count and the clear work without it.
 */
#include "game/play/TargetShots.h"

#include "engine/core/Format.h"
#include "engine/core/World.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/Text.h"
#include "game/play/GameControllerScript.h"

namespace rr {

void targetShots::describe(TypeInfo<targetShots>& t) {
    t.field("totolTargets", &targetShots::totolTargets)
        .field("targetCounterText", &targetShots::targetCounterText)
        .method("targetDestroyed", &targetShots::targetDestroyed)
        .method("callLevelClear", &targetShots::callLevelClear);
}

void targetShots::targetDestroyed() {
    targetsCount += 1;
    if (targetCounterText) targetCounterText->text = plainDecimal(totolTargets - targetsCount);
    // With the default total of 4, the third target leaves 1 on the counter, and the fourth makes
    // 4 >= 4 and schedules the clear.
    if (targetsCount >= totolTargets) invoke(&targetShots::callLevelClear, 3.0f);
}

void targetShots::callLevelClear() {
    if (auto* gc = world().findObjectOfType<GameControllerScript>()) gc->LevelClear();
}

} // namespace rr
