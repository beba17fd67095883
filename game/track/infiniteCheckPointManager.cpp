/*
 * Carries a save from a trigger to the reset system. A save point finds its manager on its parent,
 * hands over its own transform when the player enters, and schedules its own removal; the manager
 * forwards the transform to `resetManager`, if it has one.
 */
#include "game/track/infiniteCheckPointManager.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/TypeInfo.h"
#include "game/track/infiniteResetSystem.h"

namespace rr {

namespace {
constexpr float kSavePointLifeSeconds = 1;
} // namespace

void infiniteCheckPointManager::describe(TypeInfo<infiniteCheckPointManager>& t) {
    t.field("resetManager", &infiniteCheckPointManager::resetManager);
}

void infiniteCheckPointManager::awake() {
    if (!resetManager) resetManager = Ref<infiniteResetSystem>(world().findObjectOfType<infiniteResetSystem>());
}

void infiniteCheckPointManager::registerNewSavePoint(Transform* newResetPoint) {
    if (resetManager) resetManager->changeResetPoint(newResetPoint);
}

void infiniteCheckPoint::describe(TypeInfo<infiniteCheckPoint>& t) {
    t.field("checkPointManager", &infiniteCheckPoint::checkPointManager);
    t.method("terminate", &infiniteCheckPoint::terminate);
}

void infiniteCheckPoint::awake() {
    // Only the direct parent is searched, so a save point nested deeper gets no manager from here.
    if (Transform* parent = transform().parent())
        checkPointManager = Ref<infiniteCheckPointManager>(parent->gameObject().getComponent<infiniteCheckPointManager>());
}

void infiniteCheckPoint::onDisable() { cancelInvoke(); }

void infiniteCheckPoint::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    // The save must come before the removal: the reset system copies position and rotation during
    // this call, so the copy stays valid once this object is destroyed.
    if (checkPointManager) checkPointManager->registerNewSavePoint(&transform());
    invoke(&infiniteCheckPoint::terminate, kSavePointLifeSeconds);
}

void infiniteCheckPoint::terminate() { world().destroy(gameObject()); }

} // namespace rr
