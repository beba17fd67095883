/*
 * Stores each object's pose relative to its parent and derives the world pose from it on demand.
 * Setters change the local values and call moved, which marks the subtree stale; world getters go
 * through refresh, which rebuilds the cache from the parent downwards. World setters convert their
 * input into the parent's space first, so the local values remain the only source of the pose.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace rr {

const std::shared_ptr<Anchor>& Transform::anchor() const { return owner_.anchor(); }

void Transform::moved() {
    // A stale transform has a stale subtree already, so the walk can end here. Moving an object
    // many times between two reads costs one walk.
    if (stale_) return;
    stale_ = true;
    for (Transform* c : children_) c->moved();
}

void Transform::refresh() const {
    if (!stale_) return;
    const Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                       glm::scale(Mat4(1.0f), localScale_);
    if (parent_) {
        // The parent's cache must be current before it is combined with the local pose. This also
        // keeps the rule that a fresh transform has only fresh ones above it.
        parent_->refresh();
        localToWorld_ = parent_->localToWorld_ * local;
        rotation_ = glm::normalize(parent_->rotation_ * localRotation_);
        lossyScale_ = parent_->lossyScale_ * localScale_;
    } else {
        localToWorld_ = local;
        rotation_ = localRotation_;
        lossyScale_ = localScale_;
    }
    stale_ = false;
    // The inverse is left for worldToLocalMatrix to compute, since many transforms are never asked
    // for it.
    inverseStale_ = true;
}

Mat4 Transform::localToWorldMatrix() const {
    refresh();
    return localToWorld_;
}

Mat4 Transform::worldToLocalMatrix() const {
    refresh();
    if (inverseStale_) {
        worldToLocal_ = glm::inverse(localToWorld_);
        inverseStale_ = false;
    }
    return worldToLocal_;
}

Vec3 Transform::position() const {
    // Only the parent's matrix is needed, so this object's own cache may stay stale.
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    refresh();
    return rotation_;
}

Vec3 Transform::lossyScale() const {
    refresh();
    return lossyScale_;
}

void Transform::setPosition(const Vec3& p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    moved();
}

void Transform::setRotation(const Quat& q) {
    // World rotation is parent times local, so the local one is the parent's inverse times q.
    // Normalizing keeps rounding errors from building up over repeated turns.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    moved();
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
    setPosition(p);
    setRotation(q);
}

Vec3 Transform::transformPoint(const Vec3& local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f));
}

void Transform::translate(const Vec3& delta, Space space) {
    // In Self space the delta is turned by the world rotation but not scaled, so a delta of length
    // 2 moves the object 2 world units.
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(const Vec3& eulerDegrees, Space space) {
    Quat turn = fromEuler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self) setLocalRotation(localRotation_ * turn);
    else setRotation(turn * rotation());
}

void Transform::rotate(const Vec3& axisDir, float degrees, Space space) {
    Quat turn = angleAxis(degrees, axisDir);
    if (space == Space::Self) setLocalRotation(localRotation_ * turn);
    else setRotation(turn * rotation());
}

void Transform::rotateAround(const Vec3& point, const Vec3& axisDir, float degrees) {
    Quat turn = angleAxis(degrees, axisDir);
    // The offset from the point is turned and added back: an object at (3,0,0) turned 180 degrees
    // about the y axis through (1,0,0) has offset (2,0,0), which becomes (-2,0,0), and ends at
    // (-1,0,0).
    setPosition(point + turn * (position() - point));
    setRotation(turn * rotation());
}

void Transform::lookAt(const Vec3& worldTarget, const Vec3& worldUp) {
    Vec3 dir = worldTarget - position();
    // A target at nearly the same position gives no usable direction, so the rotation is kept.
    if (glm::length(dir) > 1e-6f) setRotation(lookRotation(dir, worldUp));
}

void Transform::setParent(Transform* newParent, bool keepWorldPose) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->isChildOf(*this)) return;  // would make a cycle
    // The world pose is read before the links change; afterwards it would be computed from the new
    // parent.
    Vec3 p = position();
    Quat q = rotation();
    Vec3 s = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    moved();
    if (keepWorldPose) {
        setPosition(p);
        setRotation(q);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        // A world scale of 2 under a parent scaled by 4 needs a local scale of 0.5. An axis on
        // which the parent's scale is 0 cannot be divided and takes the world scale as it is.
        setLocalScale(Vec3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z));
    }
    owner_.onParentChanged();
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    // For "a/b" the first pass finds child a and leaves "b", the second finds b and leaves
    // nothing. Only the first child with a matching name is followed, and an empty path gives
    // null.
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->gameObject().name() == part) { next = c; break; }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    // The index is the place in the parent's list, where setParent appends, so it follows the
    // order of attachment. A root reports 0.
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

} // namespace rr
