/*
 * Connects a component to its world through its owner, so these calls need owner_ to be set.
 * Enabling and routines are handed on to the world, which runs the hooks and holds the routines.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace rr {

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
Scheduler& Component::scheduler() const {
    RR_MAIN_THREAD_ONLY(owner_->world().mainThread());
    return owner_->world().scheduler();
}

void Component::setEnabled(bool on) {
    RR_MAIN_THREAD_ONLY(owner_->world().mainThread());
    // Setting the same value again does nothing, so hooks are not repeated.
    if (enabled_ == on) return;
    enabled_ = on;
    // In these cases only the flag is stored, and no hook is triggered from here.
    if (!owner_->activeInHierarchy() || owner_->world().batching() || owner_->isTemplate()) return;
    if (on) owner_->world().activate(*this);
    else owner_->world().disableComponent(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy() && !destroying_; }

RoutineHandle Component::startRoutine(Routine routine) {
    RR_MAIN_THREAD_ONLY(world().mainThread());
    // A refused routine is dropped and the caller gets an empty handle.
    if (!isActiveAndEnabled()) {
        world().log().write("Routine not started: " + owner_->name() + " is inactive");
        return {};
    }
    return world().routines().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) { world().routines().stop(*this, handle); }
void Component::stopAllRoutines() { world().routines().stopAll(*this); }

} // namespace rr
