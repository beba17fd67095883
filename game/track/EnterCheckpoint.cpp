/*
 * Checkpoints that show themselves only while the arrow's target is their own transform, and that
 * react to the bike once. update compares the target each frame and switches the visuals and the
 * box collider; a trigger entry then runs reward, moves the route on and schedules the
 * destruction. Subclasses put what a pass gives into reward, and the changed target is what brings
 * up the next checkpoint.
 */
#include "game/track/EnterCheckpoint.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/scene/TypeInfo.h"
#include "game/common/PlayerVehicle.h"
#include "game/play/GameControllerScript.h"
#include "game/track/CarReset.h"
#include "game/track/Checkpoints.h"
#include "game/track/LookAtDest.h"

namespace rr {

namespace {
constexpr float kDestroyDelay = 0.1f;
constexpr int kVisualChildren = 3;

// A checkpoint saves where the bike is put back: walking through it on foot saves nothing.
bool isPlayer(Collider& c) { return isPlayerVehicle(c.gameObject()); }
} // namespace

void RouteCheckpoint::describe(TypeInfo<RouteCheckpoint>& t) {
    t.field("arrowScript", &RouteCheckpoint::arrowScript).field("checkpoints", &RouteCheckpoint::checkpoints);
}

void RouteCheckpoint::start() {
    if (!arrowScript) arrowScript = Ref<lookAtDest>(world().findObjectOfType<lookAtDest>());
    if (!checkpoints) checkpoints = Ref<Checkpoints>(world().findObjectOfType<Checkpoints>());
}

// Without an arrow no checkpoint is current, so its visuals and box stay off.
bool RouteCheckpoint::current() const { return arrowScript && arrowScript->Target == &transform(); }

void RouteCheckpoint::update() {
    const bool on = current();
    for (int i = 0; i < kVisualChildren && i < transform().childCount(); ++i) {
        GameObject& visual = transform().child(i)->gameObject();
        if (visual.activeSelf() != on) visual.setActive(on);
    }
    // With its box off, a checkpoint further along the route cannot be passed out of order through
    // it.
    if (auto* box = gameObject().getComponent<BoxCollider>()) box->setEnabled(on);
}

void RouteCheckpoint::onTriggerEnter(Collider& other) {
    if (passed_ || !isPlayer(other)) return;
    passed_ = true;
    reward();
    // changeTarget takes child 1 as the next checkpoint, so this one must still be child 0 when it
    // runs; the destruction therefore comes after it.
    if (checkpoints) checkpoints->changeTarget();
    world().destroy(gameObject(), kDestroyDelay);
}

void enterCheckpoint::describe(TypeInfo<enterCheckpoint>& t) {
    t.inherit<RouteCheckpoint>();
    t.field("savedPositionText", &enterCheckpoint::savedPositionText);
}

void enterCheckpoint1::describe(TypeInfo<enterCheckpoint1>& t) { t.inherit<RouteCheckpoint>(); }

void enterCheckpoint::start() {
    RouteCheckpoint::start();
    carResetClass = Ref<carReset>(world().findObjectOfType<carReset>());
}

void enterCheckpoint::reward() {
    World& w = world();
    if (savedPositionText) savedPositionText->setActive(true);
    GameControllerScript::shared(w).presentLevelTimer += kBonusSeconds;
    // The checkpoint goes in 0.1 s; the respawn point is an object of its own that stays.
    GameObject& point = w.createObject(gameObject().name() + " respawn");
    point.transform().setPositionAndRotation(transform().position(), transform().rotation());
    // Without a carReset in the scene the text and the time bonus are still given; only the saved
    // point goes unused.
    if (carResetClass) carResetClass->closestTransform = Ref<Transform>(&point.transform());
}

void CheckPointsManager::onTriggerEnter(Collider& other) {
    if (isPlayer(other)) gameObject().setActive(false);
}

} // namespace rr
