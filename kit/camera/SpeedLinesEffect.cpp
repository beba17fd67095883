#include "kit/camera/SpeedLinesEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

namespace {

// A fixed pseudo-random 0 ... 1 per streak and salt, so the streaks keep their places without
// drawing from the world's random source (which the game's own draws depend on).
float scatter(int index, uint32_t salt) {
    uint32_t h = static_cast<uint32_t>(index) * 2654435761u ^ salt * 2246822519u;
    h = (h ^ (h >> 15)) * 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffffu);
}

} // namespace

void SpeedLinesEffect::describe(TypeInfo<SpeedLinesEffect>& t) {
    t.field("intensity", &SpeedLinesEffect::intensity);
    t.field("fadeSpeed", &SpeedLinesEffect::fadeSpeed);
    t.field("lineCount", &SpeedLinesEffect::lineCount);
    t.field("speed", &SpeedLinesEffect::speed);
    t.field("color", &SpeedLinesEffect::color);
    t.method("engage", &SpeedLinesEffect::engage);
    t.method("disengage", &SpeedLinesEffect::disengage);
}

void SpeedLinesEffect::update() {
    const float dt = world().time().deltaTime;
    const float target = engaged_ ? std::clamp(intensity, 0.0f, 1.0f) : 0.0f;
    const float step = std::max(fadeSpeed, 0.0f) * dt;
    current_ = current_ < target ? std::min(target, current_ + step) : std::max(target, current_ - step);
    phase_ = std::fmod(phase_ + dt * speed, 1.0f);
}

void SpeedLinesEffect::paint(ScreenPainter& painter, const Vec2& screenSize) const {
    if (current_ <= 0 || lineCount <= 0) return;
    const Vec2 centre = screenSize * 0.5f;
    const float reach = glm::length(centre);  // the middle to a corner
    const float halfWidth = std::max(1.0f, screenSize.y / 720.0f * 2.0f);
    Color inner = color, outer = color;
    inner.a = 0;
    for (int i = 0; i < lineCount; ++i) {
        const float angle = glm::two_pi<float>() * (static_cast<float>(i) + scatter(i, 1) * 0.8f) / static_cast<float>(lineCount);
        const Vec2 dir(std::cos(angle), std::sin(angle));
        const Vec2 across(-dir.y, dir.x);
        // Each streak starts its trip at its own point of the cycle, from 40% of the way out.
        const float trip = std::fmod(phase_ + scatter(i, 2), 1.0f);
        const float start = reach * (0.4f + 0.7f * trip);
        const float length = reach * (0.08f + 0.22f * scatter(i, 3)) * current_;
        outer.a = color.a * current_ * std::min(1.0f, trip * 4.0f);
        const Vec2 a = centre + dir * start, b = centre + dir * (start + length);
        const float w = halfWidth * (0.6f + scatter(i, 4));
        painter.quad(a - across * (w * 0.3f), b - across * w, b + across * w, a + across * (w * 0.3f), inner, outer,
                     outer, inner);
    }
}

} // namespace rr
