/*
 * Moves props by computing each position directly from game time or a constant instead of adding
 * up steps, so uneven frames cause no drift. BackAndForth works in local space around a position
 * stored at start; the others write world positions.
 */
#include "game/behaviours/MovingProps.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

float pingPong(float t, float length) {
    // Zero, negative and NaN lengths end here, before fmod could divide by a zero period.
    if (!(length > 0)) return 0;
    const float period = 2 * length;
    float r = std::fmod(t, period);
    // fmod keeps the sign of t, so negatives are shifted up. With length 3, t = -1 becomes 5 and
    // gives 1; t = 4 gives 3 - |4 - 3| = 2.
    if (r < 0) r += period;
    return length - std::abs(r - length);
}

namespace {
float gameTime(const Component& c) { return static_cast<float>(c.world().time().time); }
} // namespace

void UpDownMovements::describe(TypeInfo<UpDownMovements>&) {}

void UpDownMovements::update() {
    const Vec3 p = transform().position();
    transform().setPosition({p.x, pingPong(gameTime(*this), 3), p.z});
}

void BackAndForth::describe(TypeInfo<BackAndForth>& t) {
    t.field("delta", &BackAndForth::delta)
        .field("speed", &BackAndForth::speed)
        .field("x", &BackAndForth::x)
        .field("y", &BackAndForth::y)
        .field("z", &BackAndForth::z);
}

void BackAndForth::start() { startPos = transform().localPosition(); }

void BackAndForth::update() {
    const float s = std::sin(gameTime(*this) * speed);
    sinValue = s;
    // With delta 1.5, a weight of 1 swings 1.5 units either way and a weight of 2 swings 3.
    transform().setLocalPosition(startPos + Vec3(x, y, z) * s * delta);
}

void zerpos::describe(TypeInfo<zerpos>&) {}

void zerpos::update() { transform().setPosition({0, 0, 0}); }

void MathScript::describe(TypeInfo<MathScript>& t) {
    t.field("speed", &MathScript::speed).field("magnitude", &MathScript::magnitude);
}

void MathScript::update() { transform().setPosition({pingPong(gameTime(*this) * speed, magnitude), 0, 0}); }

} // namespace rr
