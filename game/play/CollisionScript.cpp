/*
 * Logs the other object's name when a collision begins; a collision that carries no object is
 * ignored.
 */
#include "game/play/CollisionScript.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsTypes.h"

namespace rr {

void collisionScript::onCollisionEnter(const Collision& collision) {
    if (collision.gameObject) world().log().write(collision.gameObject->name());
}

} // namespace rr
