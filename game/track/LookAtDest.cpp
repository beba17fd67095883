/*
 * Turns its object towards `Target` after the frame's updates, doing nothing while `Target` is
 * null.
 */
#include "game/track/LookAtDest.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

void lookAtDest::describe(TypeInfo<lookAtDest>& t) {
    t.field("Target", &lookAtDest::Target).field("smooth", &lookAtDest::smooth).field("damping", &lookAtDest::damping);
}

void lookAtDest::lateUpdate() {
    if (!Target) return;
    if (!smooth) {
        transform().lookAt(*Target);
        return;
    }
    Vec3 toTarget = Target->position() - transform().position();
    toTarget.y = 0;
    if (glm::length(toTarget) < 1e-6f) return;  // straight above or below: no heading to turn to
    // Share of the remaining turn taken this frame: damping 6 at 0.02 s gives 0.12. The clamp
    // stops a long frame overshooting the heading.
    const float t = std::clamp(world().time().deltaTime * damping, 0.0f, 1.0f);
    transform().setRotation(glm::slerp(transform().rotation(), lookRotation(toTarget), t));
}

} // namespace rr
