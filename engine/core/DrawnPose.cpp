#include "engine/core/DrawnPose.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace rr {

namespace {

// The nearest source on `t` or above it that moves its object, when it draws that object
// somewhere else than its transform. Only the nearest counts: a body inside another body
// moves on its own.
struct Mover {
    const Transform* object = nullptr;
    Pose drawn;
};

std::optional<Mover> moverOf(const Transform& t) {
    for (const Transform* at = &t; at; at = at->parent()) {
        const auto* source = at->gameObject().getComponent<DrawnPoseSource>();
        if (!source) continue;
        const std::optional<Pose> drawn = source->drawnPose();
        if (!drawn) continue;
        if (*drawn == Pose{at->position(), at->rotation()}) return std::nullopt;
        return Mover{at, *drawn};
    }
    return std::nullopt;
}

} // namespace

Pose drawnPose(const Transform& t) {
    const std::optional<Mover> m = moverOf(t);
    if (!m) return {t.position(), t.rotation()};
    if (m->object == &t) return m->drawn;
    const Quat turn = m->drawn.rotation * glm::inverse(m->object->rotation());
    return {m->drawn.position + turn * (t.position() - m->object->position()), glm::normalize(turn * t.rotation())};
}

Mat4 drawnMatrix(const Transform& t) {
    const std::optional<Mover> m = moverOf(t);
    if (!m) return t.localToWorldMatrix();
    // From where the source's object is to where it is drawn, applied to t's whole matrix.
    const Mat4 drawn = glm::translate(Mat4(1.0f), m->drawn.position) * glm::mat4_cast(m->drawn.rotation);
    const Mat4 undo = glm::mat4_cast(glm::inverse(m->object->rotation())) * glm::translate(Mat4(1.0f), -m->object->position());
    return drawn * undo * t.localToWorldMatrix();
}

} // namespace rr
