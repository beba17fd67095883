/*
 * Works out where colliders are, relative to their rigidbody or in the world, from transforms or
 * from Bullet's own objects.
 */
#include "engine/physics/PhysicsPoses.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyState.h"

namespace rr::physics {

Pose objectPose(const Transform& t) { return {t.position(), t.rotation()}; }

Pose relativePose(const Collider& c, const Rigidbody& rb) {
    const Transform* top = &rb.transform();
    Mat4 m(1.0f);
    // Kept apart from the matrix, whose scales would spoil a rotation read back from it.
    Quat q = kIdentity;
    for (const Transform* t = &c.transform(); t && t != top; t = t->parent()) {
        m = glm::translate(Mat4(1.0f), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
            glm::scale(Mat4(1.0f), t->localScale()) * m;
        q = t->localRotation() * q;
    }
    // Only the body's scale is applied, not its position or rotation: a child at x = 1 with no
    // centre offset, under a body scaled by 2, ends at x = 2.
    m = glm::scale(Mat4(1.0f), top->lossyScale()) * m;
    return {Vec3(m * Vec4(c.center(), 1.0f)), glm::normalize(q)};
}

Pose standalonePose(const Collider& c) {
    const Transform& t = c.transform();
    const Quat q = t.rotation();
    return {t.position() + q * (c.center() * t.lossyScale()), q};
}

btTransform shapeTransform(const Collider& c) {
    const ColliderState* st = c.state();
    if (!st) return bullet::toBt(standalonePose(c));
    if (st->object) return st->object->getWorldTransform();
    if (st->member && st->body) {
        const RigidbodyState& b = *st->body->state();
        // Relies on members and the compound's children having the same order.
        for (size_t i = 0; i < b.members.size(); ++i)
            if (b.members[i] == &c) return b.body->getWorldTransform() * b.compound->getChildTransform(static_cast<int>(i));
    }
    return bullet::toBt(standalonePose(c));
}

} // namespace rr::physics
