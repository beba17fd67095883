/*
 * Turns contacts with the bike into a ResetCar call on the scene's carReset. Each hazard first
 * gets hold of its target, then filters its contacts through isPlayer so that other objects have
 * no effect. IsGrounded keeps the component itself, while the other two keep the tagged object and
 * look the component up at the moment of the hit.
 */
#include "game/track/Hazards.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/TypeInfo.h"
#include "game/common/PlayerVehicle.h"
#include "game/track/CarReset.h"

namespace rr {

namespace {
constexpr float kRetrySeconds = 3;
constexpr const char* kResetTag = "carReset";

// The bike: a superhero walking through a reset zone on foot is not put anywhere.
bool isPlayer(GameObject* o) { return o && isPlayerVehicle(*o); }

void resetThrough(const Ref<GameObject>& holder) {
    if (!holder) return;
    // Here carReset names the type; inside ObstacleCollision and carResetScript a member of that
    // name hides it. An object without the component is ignored.
    if (auto* reset = holder->getComponent<carReset>()) reset->ResetCar();
}
} // namespace

void IsGrounded::describe(TypeInfo<IsGrounded>& t) {
    t.field("GameManager", &IsGrounded::GameManager);
    t.method("findCarReset", &IsGrounded::findCarReset);
}

void IsGrounded::start() {
    findCarReset();
    // Repeats only when the first lookup failed; findCarReset cancels the repeat itself once it
    // has a target.
    if (!GameManager) invokeRepeating(&IsGrounded::findCarReset, kRetrySeconds, kRetrySeconds);
}

void IsGrounded::findCarReset() {
    if (!GameManager) GameManager = Ref<rr::carReset>(world().findObjectOfType<rr::carReset>());
    if (GameManager) cancelInvoke(&IsGrounded::findCarReset);
}

void IsGrounded::onCollisionEnter(const Collision& collision) {
    if (isPlayer(collision.gameObject) && GameManager) GameManager->ResetCar();
}

void IsGrounded::onTriggerEnter(Collider& other) {
    if (isPlayer(&other.gameObject()) && GameManager) GameManager->ResetCar();
}

void ObstacleCollision::describe(TypeInfo<ObstacleCollision>& t) {
    t.field("carReset", &ObstacleCollision::carReset);
    t.method("findCarReset", &ObstacleCollision::findCarReset);
}

void ObstacleCollision::start() {
    findCarReset();
    if (!carReset) invokeRepeating(&ObstacleCollision::findCarReset, kRetrySeconds, kRetrySeconds);
}

void ObstacleCollision::findCarReset() {
    // An object set in the scene beforehand is kept, so the tag is searched only while the
    // reference is empty.
    if (!carReset) carReset = Ref<GameObject>(world().findWithTag(kResetTag));
    if (carReset) cancelInvoke(&ObstacleCollision::findCarReset);
}

void ObstacleCollision::onCollisionEnter(const Collision& collision) {
    if (isPlayer(collision.gameObject)) resetThrough(carReset);
}

void carResetScript::describe(TypeInfo<carResetScript>& t) { t.field("carReset", &carResetScript::carReset); }

void carResetScript::start() {
    if (!carReset) carReset = Ref<GameObject>(world().findWithTag(kResetTag));
}

void carResetScript::onTriggerEnter(Collider& other) {
    if (isPlayer(&other.gameObject())) resetThrough(carReset);
}

} // namespace rr
