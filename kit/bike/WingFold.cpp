/*
 * Moves a stored spread between 0 and 1 a little each frame, towards what an animator flag asks
 * for, then turns the wing children to match. A holder without an Animator counts as closed, so
 * its wings fold.
 */
#include "kit/bike/WingFold.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

void WingFold::describe(TypeInfo<WingFold>& t) {
    t.field("parameter", &WingFold::parameter)
        .field("foldedAngle", &WingFold::foldedAngle)
        .field("unfoldSeconds", &WingFold::unfoldSeconds);
}

void WingFold::update() {
    const auto* animator = gameObject().getComponent<Animator>();
    const bool open = animator && animator->getBool(parameter);
    // At 0.8 seconds, a frame of 0.04 seconds moves the spread by 0.05. A length of zero or less
    // gives a full step, an instant snap.
    const float step = unfoldSeconds > 0 ? world().time().deltaTime / unfoldSeconds : 1.0f;
    spread_ = std::clamp(spread_ + (open ? step : -step), 0.0f, 1.0f);
    Transform& holder = transform();
    const float back = foldedAngle * (1 - spread_);
    // The left wing (child 0) swings back clockwise seen from above, the right one the other way.
    for (int i = 0; i < 2 && i < holder.childCount(); ++i)
        holder.child(i)->setLocalRotation(fromEuler({0, i == 0 ? back : -back, 0}));
}

} // namespace rr
