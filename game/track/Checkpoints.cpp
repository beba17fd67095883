/*
 * Walks the guidance arrow along a route's children and opens the finish zone's collider at the
 * end. start closes the finish and sets the count and the first target; changeTarget then moves
 * both on for a passed checkpoint, and update watches the count each frame. The count is
 * class-wide, so routes of the same class share one number.
 */
#include "game/track/Checkpoints.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/scene/TypeInfo.h"
#include "game/play/FinalDestination.h"
#include "game/track/LookAtDest.h"

namespace rr {

void CheckpointRoute::describe(TypeInfo<CheckpointRoute>& t) {
    t.field("arrowScript", &CheckpointRoute::arrowScript).field("parkingSpot", &CheckpointRoute::parkingSpot);
    t.method("changeTarget", &CheckpointRoute::changeTarget)
        .method("activateParkingSpot", &CheckpointRoute::activateParkingSpot);
}

void Checkpoints::describe(TypeInfo<Checkpoints>& t) { t.inherit<CheckpointRoute>(); }
void Checkpoints1::describe(TypeInfo<Checkpoints1>& t) { t.inherit<CheckpointRoute>(); }

int& Checkpoints::checkpointCount() { return world().classWide<Shared>().checkpointCount; }
int& Checkpoints1::checkpointCount() { return world().classWide<Shared>().checkpointCount; }

void CheckpointRoute::start() {
    activateParkingSpot(false);
    if (!arrowScript) arrowScript = Ref<lookAtDest>(world().findObjectOfType<lookAtDest>());
    checkpointCount() = transform().childCount();
    if (arrowScript && transform().childCount() > 0) arrowScript->Target = Ref<Transform>(transform().child(0));
}

void CheckpointRoute::update() {
    // A count other than 1 re-arms the log line; at 1 the collider is switched on again every
    // frame.
    if (checkpointCount() != 1) {
        finishOpened_ = false;
        return;
    }
    activateParkingSpot(true);
    if (!finishOpened_) world().log().write("------------------------- over here ---------------- ");
    finishOpened_ = true;
}

void CheckpointRoute::changeTarget() {
    if (transform().childCount() == 0) return;
    // Counted by hand because childCount still includes the passed checkpoint until it is
    // destroyed. With children A, B and a finish carrying FinalDestination, the count goes 3, 2,
    // 1: the first call aims at B, and the second, once A is gone, aims at the finish and opens
    // it.
    --checkpointCount();
    // Child 0 is the checkpoint just passed (it goes 0.1 s later); a route left with only its
    // finish has no next child and keeps its target.
    Transform* next = transform().child(1);
    if (!next) return;
    if (arrowScript) arrowScript->Target = Ref<Transform>(next);
    if (next->gameObject().getComponent<FinalDestination>()) {
        world().log().write("DONE");
        activateParkingSpot(true);
    }
}

void CheckpointRoute::activateParkingSpot(bool isActive) {
    if (parkingSpot.empty() || !parkingSpot[0]) return;
    if (auto* box = parkingSpot[0]->getComponent<BoxCollider>()) box->setEnabled(isActive);
}

} // namespace rr
