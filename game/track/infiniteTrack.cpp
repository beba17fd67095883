/*
 * Links one track segment to the manager that lays the next. On start it publishes `instPoint` as
 * the attach point, and when the player enters it asks for an extension, which is laid at the
 * point published last.
 */
#include "game/track/infiniteTrack.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/TypeInfo.h"
#include "game/track/infiniteManager.h"

namespace rr {

namespace {
constexpr float kManagerRetrySeconds = 2;
} // namespace

void infiniteTrack::describe(TypeInfo<infiniteTrack>& t) {
    t.field("instPoint", &infiniteTrack::instPoint)
        .field("manager", &infiniteTrack::manager)
        .field("canExtendTrack", &infiniteTrack::canExtendTrack);
    t.method("findInfiniteManager", &infiniteTrack::findInfiniteManager);
}

void infiniteTrack::start() { findInfiniteManager(); }

void infiniteTrack::onDisable() { cancelInvoke(); }

void infiniteTrack::findInfiniteManager() {
    infiniteManager* found = world().findObjectOfType<infiniteManager>();
    // The manager may not exist yet, so the search repeats every 2 seconds until one turns up or
    // onDisable() cancels it.
    if (!found) {
        invoke(&infiniteTrack::findInfiniteManager, kManagerRetrySeconds);
        return;
    }
    manager = Ref<infiniteManager>(found);
    found->instantionPoint = instPoint;
}

void infiniteTrack::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player") || !canExtendTrack) return;
    // Cleared before extending, so a second player collider entering cannot lay another segment.
    canExtendTrack = false;
    if (manager) manager->extendTrack();
    world().destroy(gameObject());
}

} // namespace rr
