#include "engine/ui/FillGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rr::ui {

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// Screen directions: y grows down, so a growing angle turns clockwise on the screen.
Vec2 direction(float degrees) { return {std::cos(degrees * kDegrees), std::sin(degrees * kDegrees)}; }

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

Polygon rectPolygon(Vec2 min, Vec2 max) { return {min, {max.x, min.y}, max, {min.x, max.y}}; }

// Points along an arc, both ends included.
void arc(Polygon& out, Vec2 centre, Vec2 radius, float from, float to, int segments) {
    for (int i = 0; i <= segments; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back(centre + radius * direction(a));
    }
}

// Chords enough for `degrees` of an arc of `radius` pixels to stay within `tolerance` of it: a
// chord spanning an angle a strays radius * (1 - cos(a / 2)) from its arc at its middle.
int arcSegments(float radius, float degrees, float tolerance) {
    const float cosHalf = 1 - std::min(tolerance / std::max(radius, tolerance), 1.0f);
    const float widest = 2 * std::acos(cosHalf) / kDegrees;  // degrees one chord may span
    return std::clamp(static_cast<int>(std::ceil(degrees / widest)), 1, 512);
}

} // namespace

float polygonArea(const Polygon& p) {
    float twice = 0;
    for (size_t i = 0; i < p.size(); ++i) twice += cross(p[i], p[(i + 1) % p.size()]);
    return twice * 0.5f;
}

Polygon shapeOutline(const UiRect& rect, ImageShape shape, float cornerRadius, float tolerance) {
    const Vec2 size = rect.size();
    if (size.x <= 0 || size.y <= 0) return {};
    switch (shape) {
    case ImageShape::Rounded: {
        const float r = std::min({cornerRadius, size.x * 0.5f, size.y * 0.5f});
        if (r <= 0) break;
        const int segments = arcSegments(r, 90, tolerance);
        Polygon p;
        arc(p, rect.min + Vec2(r, r), {r, r}, 180, 270, segments);
        arc(p, {rect.max.x - r, rect.min.y + r}, {r, r}, 270, 360, segments);
        arc(p, rect.max - Vec2(r, r), {r, r}, 0, 90, segments);
        arc(p, {rect.min.x + r, rect.max.y - r}, {r, r}, 90, 180, segments);
        return p;
    }
    case ImageShape::Circle: {
        // Corners on the circle would leave every chord inside it. Pushed out by half a chord's
        // bow, the chords cross it instead, straying as far out at the corners as in at their
        // middles, so fewer chords keep within the tolerance: n of them round a circle of radius
        // r stray r tan^2(pi / 2n) either way. An ellipse is a circle stretched: it strays no
        // further than the circle of its larger radius.
        const Vec2 radius = size * 0.5f;
        const float larger = std::max(radius.x, radius.y);
        const float fewest = std::numbers::pi_v<float> / (2 * std::atan(std::sqrt(tolerance / larger)));
        const int segments = std::clamp(static_cast<int>(std::ceil(fewest)), 8, 512);
        const float out = 2 / (1 + std::cos(std::numbers::pi_v<float> / static_cast<float>(segments)));
        Polygon p;
        arc(p, rect.center(), radius * out, 0, 360, segments);
        p.pop_back();  // the end meets the start
        return p;
    }
    case ImageShape::None:
    case ImageShape::Rect: break;
    }
    return rectPolygon(rect.min, rect.max);
}

Polygon filledPart(const Polygon& outline, const UiRect& rect, FillMethod method, int origin, float amount,
                   bool clockwiseFill) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0 || outline.empty()) return {};
    if (amount >= 1) return outline;
    const Vec2 size = rect.size();
    switch (method) {
    case FillMethod::Horizontal: {
        const float w = size.x * amount;
        return clipConvex(outline, origin == 1 ? rectPolygon({rect.max.x - w, rect.min.y}, rect.max)
                                               : rectPolygon(rect.min, {rect.min.x + w, rect.max.y}));
    }
    case FillMethod::Vertical: {
        const float h = size.y * amount;
        return clipConvex(outline, origin == 1 ? rectPolygon(rect.min, {rect.max.x, rect.min.y + h})
                                               : rectPolygon({rect.min.x, rect.max.y - h}, rect.max));
    }
    case FillMethod::Radial360: break;
    }
    // Bottom, right, top, left, as screen angles.
    constexpr float kStart[] = {90, 0, 270, 180};
    const float start = kStart[std::clamp(origin, 0, 3)];
    const float sweep = 360 * amount;
    const float turn = clockwiseFill ? 1.0f : -1.0f;
    const Vec2 c = rect.center();
    // How far along the sweep a direction from the centre lies, 0 ... 360.
    auto along = [&](Vec2 p) {
        const float a = std::atan2(p.y - c.y, p.x - c.x) / kDegrees;
        return wrapDegrees((a - start) * turn);
    };
    // Where the ray from the centre at `degrees` along the sweep leaves the outline.
    auto edgeAt = [&](float degrees) {
        const Vec2 d = direction(start + degrees * turn);
        for (size_t i = 0; i < outline.size(); ++i) {
            const Vec2 p = outline[i], q = outline[(i + 1) % outline.size()];
            const float denom = cross(d, q - p);
            if (std::abs(denom) < 1e-9f) continue;
            const float t = cross(p - c, q - p) / denom;  // along the ray
            const float u = cross(p - c, d) / denom;      // along the edge
            if (t >= 0 && u >= 0 && u <= 1) return c + d * t;
        }
        return c;
    };
    std::vector<std::pair<float, Vec2>> corners;
    for (Vec2 p : outline)
        if (float a = along(p); a > 0 && a < sweep) corners.emplace_back(a, p);
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Polygon part{c, edgeAt(0)};
    for (const auto& corner : corners) part.push_back(corner.second);
    part.push_back(edgeAt(sweep));
    // A counterclockwise sweep ran the other way round; keep the centre first.
    if (polygonArea(part) < 0) std::reverse(part.begin() + 1, part.end());
    return part;
}

Polygon clipConvex(const Polygon& subject, const Polygon& clip) {
    Polygon out = subject;
    for (size_t e = 0; e < clip.size() && !out.empty(); ++e) {
        const Vec2 a = clip[e];
        const Vec2 b = clip[(e + 1) % clip.size()];
        auto side = [&](Vec2 p) { return cross(b - a, p - a); };
        Polygon in;
        in.swap(out);
        for (size_t i = 0; i < in.size(); ++i) {
            const Vec2 p = in[i];
            const Vec2 q = in[(i + 1) % in.size()];
            const float sp = side(p), sq = side(q);
            if (sp >= 0) out.push_back(p);
            if ((sp >= 0) != (sq >= 0)) out.push_back(p + (q - p) * (sp / (sp - sq)));
        }
    }
    return out;
}

} // namespace rr::ui
