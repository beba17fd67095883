#include "game/behaviours/SpinningProps.h"

#include "engine/core/Transform.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

namespace {
// Worked out once: ten thousand spinning props must cost next to nothing a frame.
const Quat kOneDegreeAboutY = angleAxis(1.0f, axis::up);
} // namespace

void RotateItAll::describe(TypeInfo<RotateItAll>& t) {
    t.field("x", &RotateItAll::x).field("y", &RotateItAll::y).field("z", &RotateItAll::z).field("speed", &RotateItAll::speed);
}

void RotateItAll::update() { transform().rotate(Vec3(speed * x, speed * y, speed * z)); }

void RotattionScript::describe(TypeInfo<RotattionScript>&) {}

void RotattionScript::update() {
    Transform& t = transform();
    t.setLocalRotation(t.localRotation() * kOneDegreeAboutY);
}

} // namespace rr
