/*
 * Ties a collider's life and settings to the physics world: enabling registers it, disabling
 * removes it, and the setters store a value and then tell the world through geometryChanged. While
 * it is not registered, the setters only store.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

// Both are defined here because the unique_ptr member needs ColliderState complete, and the header
// only declares it.
Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::describe(TypeInfo<Collider>& t) {
    t.field("isTrigger", &Collider::isTrigger_);
    t.field("friction", &Collider::friction_);
    t.field("bounciness", &Collider::bounciness_);
    t.field("center", &Collider::center_);
}

void Collider::onEnable() {
    if (auto* physics = world().module<PhysicsWorld>()) physics->addCollider(*this);
    else world().log().write(typeName() + " on " + gameObject().name() + " needs the PhysicsWorld module");
}

void Collider::onDisable() {
    if (physics_) physics_->removeCollider(*this);
}

void Collider::geometryChanged() {
    if (physics_) physics_->colliderChanged(*this);
}

void Collider::setIsTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    geometryChanged();
}

void Collider::setFriction(float f) {
    friction_ = f;
    geometryChanged();
}

void Collider::setBounciness(float b) {
    bounciness_ = b;
    geometryChanged();
}

void Collider::setCenter(const Vec3& c) {
    center_ = c;
    geometryChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // With a state, the body recorded there is the answer, null included; without one the
    // hierarchy is searched.
    if (state_) return state_->body;
    return gameObject().getComponentInParent<Rigidbody>();
}

} // namespace rr
