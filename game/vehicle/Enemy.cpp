/*
 * Makes an object a pointer target: hovering swaps the cursor, leaving or being disabled while
 * hovered switches it back, and a hit fires an event and may destroy the object after a delay.
 */
#include "game/vehicle/Enemy.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

void Enemy::describe(TypeInfo<Enemy>& t) {
    t.field("cursorTexture", &Enemy::cursorTexture)
        .field("cursorMode", &Enemy::cursorMode)
        .field("hotSpot", &Enemy::hotSpot)
        .field("onHit", &Enemy::onHit)
        .field("destroyOnHit", &Enemy::destroyOnHit)
        .field("destroyDelay", &Enemy::destroyDelay);
    t.method("wasHit", &Enemy::wasHit);
}

void Enemy::onMouseEnter() {
    if (Input* in = world().module<Input>()) in->setCursor({cursorTexture, hotSpot, cursorMode});
    targeted = true;
}

void Enemy::onMouseExit() {
    if (Input* in = world().module<Input>()) in->setCursor({"", Vec2(16, 16), cursorMode});
    targeted = false;
}

// A target that goes while aimed at gives the pointer back.
void Enemy::onDisable() {
    if (targeted) onMouseExit();
}

void Enemy::wasHit() {
    // The event fires on every hit, also during the delay; hit_ keeps the destruction from being
    // scheduled twice.
    onHit.invoke(world());
    if (destroyOnHit && !hit_) world().destroy(gameObject(), destroyDelay);
    hit_ = true;
}

} // namespace rr
