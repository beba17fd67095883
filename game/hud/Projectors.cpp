/*
 * Moves two kinds of marker: one trails a target on a repeating timer, the other stands still and
 * changes width. The first is set going by a call that passes the player, and the timer then
 * repeats the overload without arguments. The second places itself once at start; a timer flips
 * its direction while the physics steps do the growing and shrinking.
 */
#include "game/hud/Projectors.h"

#include "engine/core/GameObject.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

namespace {
constexpr float kHeightAbovePlayer = 250;
constexpr float kFollowPeriod = 0.2f;
constexpr float kPulseStep = 2;  // width change per physics step
} // namespace

void ProjectorScript::describe(TypeInfo<ProjectorScript>& t) {
    t.field("targetTransform", &ProjectorScript::targetTransform);
    // The cast picks the overload that takes the player; the bare name would be ambiguous.
    t.method("followPlayer", static_cast<void (ProjectorScript::*)(GameObject*)>(&ProjectorScript::followPlayer));
}

void ProjectorScript::followPlayer(GameObject* player) {
    if (!player) return;
    Transform& target = player->transform();
    targetTransform = Ref<Transform>(&target);
    transform().setPosition(target.position() + Vec3(0, kHeightAbovePlayer, 0));
    transform().setEulerAngles(target.eulerAngles());
    followPlayer();
    invokeRepeating(static_cast<void (ProjectorScript::*)()>(&ProjectorScript::followPlayer), kFollowPeriod,
                    kFollowPeriod);
}

void ProjectorScript::followPlayer() {
    if (!targetTransform) return;
    const Vec3 at = targetTransform->position();
    // Only x and z follow. The height stays as set at the start: a marker begun over a player at y
    // 10 stays at y 260 even when the player climbs to y 40.
    transform().setPosition({at.x, transform().position().y, at.z});
    const Vec3 e = targetTransform->eulerAngles();
    transform().setEulerAngles({e.x + 180, e.y, e.z});
}

void ObjectiveProjectorScript::describe(TypeInfo<ObjectiveProjectorScript>& t) {
    t.field("objectiveTransform", &ObjectiveProjectorScript::objectiveTransform)
        .field("up", &ObjectiveProjectorScript::up)
        .field("counter", &ObjectiveProjectorScript::counter);
}

void ObjectiveProjectorScript::start() {
    if (objectiveTransform) {
        const Vec3 at = objectiveTransform->position();
        transform().setPosition({at.x, transform().position().y, at.z});
    }
    invokeRepeating(&ObjectiveProjectorScript::changeSize, 1, 1);
}

void ObjectiveProjectorScript::changeSize() { up = !up; }

void ObjectiveProjectorScript::fixedUpdate() {
    // The counter is both the x and z scale: from 150 the first steps give 152, 154 and so on
    // until changeSize flips the sign.
    counter += up ? kPulseStep : -kPulseStep;
    transform().setLocalScale({counter, 0.01f, counter});
}

} // namespace rr
