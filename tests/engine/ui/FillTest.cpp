// Image fills: how much of the shape each fill amount covers, and from which side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/ui/FillGeometry.h"
#include "engine/ui/Image.h"

namespace rr {
namespace {

using ui::FillMethod;
using ui::ImageShape;
using ui::Polygon;

constexpr float kRadians = std::numbers::pi_v<float> / 180;
const ui::UiRect kSquare{{100, 100}, {300, 300}};  // 200 x 200 on the screen, y down

// Crossings of a ray to the right: odd inside.
bool inside(const Polygon& p, Vec2 q) {
    bool in = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].y > q.y) != (p[j].y > q.y) && q.x < p[j].x + (p[i].x - p[j].x) * (q.y - p[j].y) / (p[i].y - p[j].y))
            in = !in;
    return in;
}

struct Fill {
    ui::Image image;
    explicit Fill(ImageShape shape, FillMethod method, int origin, float amount, bool clockwise = true) {
        image.sprite = shape;
        image.imageType = ui::ImageType::Filled;
        image.fillMethod = method;
        image.fillOrigin = origin;
        image.fillAmount = amount;
        image.fillClockwise = clockwise;
    }
    Polygon shape() const { return image.shape(kSquare, 1); }
    float area() const { return ui::polygonArea(shape()); }
    bool covers(Vec2 point) const { return !shape().empty() && inside(shape(), point); }
};

TEST(Fill, CoversTheFractionOfTheShapeItsAmountSays) {
    struct Case {
        const char* what;
        ImageShape shape;
        FillMethod method;
        float amount;
        float fraction;  // of the square
    };
    const float circle = std::numbers::pi_v<float> / 4;
    const Case cases[] = {
        {"horizontal quarter", ImageShape::None, FillMethod::Horizontal, 0.25f, 0.25f},
        {"vertical 60%", ImageShape::Rect, FillMethod::Vertical, 0.6f, 0.6f},
        {"radial eighth", ImageShape::None, FillMethod::Radial360, 0.125f, 0.125f},
        {"radial three quarters", ImageShape::None, FillMethod::Radial360, 0.75f, 0.75f},
        // An angle, not an area: 108 degrees from the bottom pass the corner and 18 degrees of
        // the left edge's upper half.
        {"radial 0.3", ImageShape::None, FillMethod::Radial360, 0.3f, 0.25f + std::tan(18 * kRadians) / 8},
        {"radial 0.3 of a circle", ImageShape::Circle, FillMethod::Radial360, 0.3f, 0.3f * circle},
        // Short of the 36 degrees before the bottom, and of the four rounded corners.
        {"radial 0.9 of a rounded square", ImageShape::Rounded, FillMethod::Radial360, 0.9f,
         1 - std::tan(36 * kRadians) / 8 - (4 - std::numbers::pi_v<float>) * 100 / 40000},
        {"radial half of a circle", ImageShape::Circle, FillMethod::Radial360, 0.5f, circle / 2},
        {"horizontal half of a circle", ImageShape::Circle, FillMethod::Horizontal, 0.5f, circle / 2},
        {"empty", ImageShape::None, FillMethod::Radial360, 0, 0},
        {"full", ImageShape::Circle, FillMethod::Radial360, 1, circle},
        {"over full", ImageShape::None, FillMethod::Horizontal, 1.5f, 1},
    };
    for (const Case& c : cases) {
        const float area = Fill(c.shape, c.method, 0, c.amount).area();
        EXPECT_NEAR(area / (200 * 200), c.fraction, 0.005f) << c.what;
    }
}

TEST(Fill, GrowsFromItsOriginInItsDirection) {
    struct Case {
        const char* what;
        FillMethod method;
        int origin;
        float amount;
        bool clockwise;
        Vec2 covered, uncovered;
    };
    const Vec2 topLeft{150, 150}, topRight{250, 150}, bottomLeft{150, 250}, bottomRight{250, 250};
    const Case cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0, 0.5f, true, topLeft, topRight},
        {"horizontal from the right", FillMethod::Horizontal, 1, 0.5f, true, topRight, topLeft},
        {"vertical from the bottom", FillMethod::Vertical, 0, 0.5f, true, bottomLeft, topLeft},
        {"vertical from the top", FillMethod::Vertical, 1, 0.5f, true, topRight, bottomRight},
        {"radial from the bottom, clockwise", FillMethod::Radial360, 0, 0.25f, true, bottomLeft, bottomRight},
        {"radial from the bottom, counterclockwise", FillMethod::Radial360, 0, 0.25f, false, bottomRight, bottomLeft},
        {"radial from the right, clockwise", FillMethod::Radial360, 1, 0.25f, true, bottomRight, topRight},
        {"radial from the top, clockwise", FillMethod::Radial360, 2, 0.25f, true, topRight, topLeft},
        {"radial from the left, clockwise", FillMethod::Radial360, 3, 0.25f, true, topLeft, bottomLeft},
    };
    for (const Case& c : cases) {
        const Fill fill(ImageShape::None, c.method, c.origin, c.amount, c.clockwise);
        EXPECT_TRUE(fill.covers(c.covered)) << c.what;
        EXPECT_FALSE(fill.covers(c.uncovered)) << c.what;
    }
}

TEST(Fill, ASimpleImageIsItsWholeShape) {
    ui::Image image;
    image.sprite = ImageShape::Rounded;
    image.cornerRadius = 20;
    image.fillAmount = 0.1f;  // ignored: the image is not filled
    const Polygon shape = image.shape(kSquare, 2);  // 2 pixels per unit: 40 pixel corners
    const float cornersCut = (4 - std::numbers::pi_v<float>) * 40 * 40;
    EXPECT_NEAR(ui::polygonArea(shape), 200 * 200 - cornersCut, 40);
}

// The true edge of an ellipse or a rounded rectangle in `rect`: how far a point lies from it,
// and points along it every half pixel or so.
struct TrueEdge {
    ui::UiRect rect;
    ImageShape shape;
    float cornerRadius;

    float distance(Vec2 p) const {
        const Vec2 c = rect.center(), half = rect.size() * 0.5f;
        if (shape == ImageShape::Rounded) {
            // From the rectangle shrunk by the radius, less the radius.
            const Vec2 q = glm::abs(p - c) - (half - Vec2(cornerRadius));
            const float outside = glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f);
            return std::abs(outside - cornerRadius);
        }
        // The ellipse's equation over the length of its gradient: the distance, to well under a
        // hundredth of a pixel this close to the edge.
        const Vec2 q = (p - c) / half;
        const float f = glm::dot(q, q) - 1;
        return std::abs(f) / glm::length(2.0f * q / half);
    }

    std::vector<Vec2> points(float spacing = 0.5f) const {
        const Vec2 c = rect.center(), half = rect.size() * 0.5f;
        const float r = shape == ImageShape::Rounded ? cornerRadius : std::max(half.x, half.y);
        const int n = static_cast<int>(2 * std::numbers::pi_v<float> * r / spacing) + 8;
        std::vector<Vec2> out;
        for (int i = 0; i < n; ++i) {
            const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
            const Vec2 d(std::cos(a), std::sin(a));
            if (shape != ImageShape::Rounded) {
                out.push_back(c + half * d);
                continue;
            }
            // The quarter circle's centre pushed out to its corner; the straight edges between.
            const Vec2 inner = half - Vec2(r), corner(d.x > 0 ? inner.x : -inner.x, d.y > 0 ? inner.y : -inner.y);
            out.push_back(c + corner + d * r);
        }
        if (shape == ImageShape::Rounded)
            for (float t = 0; t <= 1; t += spacing / std::max(rect.size().x, rect.size().y)) {
                out.push_back({rect.min.x + r + (rect.size().x - 2 * r) * t, rect.min.y});
                out.push_back({rect.min.x + r + (rect.size().x - 2 * r) * t, rect.max.y});
                out.push_back({rect.min.x, rect.min.y + r + (rect.size().y - 2 * r) * t});
                out.push_back({rect.max.x, rect.min.y + r + (rect.size().y - 2 * r) * t});
            }
        return out;
    }
};

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

// How far apart the outline and the true edge lie at worst, both ways round: points along the
// outline's edges from the true edge, and points along the true edge from the outline.
float worstGap(const Polygon& outline, const TrueEdge& edge) {
    float worst = 0;
    for (size_t i = 0; i < outline.size(); ++i)
        for (int k = 0; k < 8; ++k) {
            const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
            worst = std::max(worst, edge.distance(a + (b - a) * (static_cast<float>(k) / 8)));
        }
    for (Vec2 p : edge.points()) {
        float nearest = 1e9f;
        for (size_t i = 0; i < outline.size(); ++i)
            nearest = std::min(nearest, distanceToSegment(p, outline[i], outline[(i + 1) % outline.size()]));
        worst = std::max(worst, nearest);
    }
    return worst;
}

TEST(Fill, CurvedOutlinesKeepWithinHalfAPixelOfTheirCurveWithFewPoints) {
    struct Case {
        const char* what;
        ImageShape shape;
        Vec2 size;
        float cornerRadius;
        float tolerance;    // pixels of the target
        size_t mostPoints;  // no more than this many: the outline is not finer than it must be
    };
    const Case cases[] = {
        {"a dot", ImageShape::Circle, {3, 3}, 0, ui::kCurveTolerance, 8},
        {"a coin icon", ImageShape::Circle, {34, 34}, 0, ui::kCurveTolerance, 16},
        {"an on-screen button", ImageShape::Circle, {120, 120}, 0, ui::kCurveTolerance, 28},
        {"a wide ellipse", ImageShape::Circle, {300, 60}, 0, ui::kCurveTolerance, 44},
        {"a steering wheel at twice the size", ImageShape::Circle, {240, 240}, 0, ui::kCurveTolerance / 2, 56},
        {"a large disc", ImageShape::Circle, {1400, 1400}, 0, ui::kCurveTolerance, 96},
        {"a menu button", ImageShape::Rounded, {360, 80}, 14, ui::kCurveTolerance, 24},
        {"a pill", ImageShape::Rounded, {200, 40}, 20, ui::kCurveTolerance, 28},
        {"a slight rounding", ImageShape::Rounded, {100, 50}, 2, ui::kCurveTolerance, 12},
    };
    for (const Case& c : cases) {
        const ui::UiRect rect{{10.25f, 20.5f}, {10.25f + c.size.x, 20.5f + c.size.y}};
        const Polygon outline = ui::shapeOutline(rect, c.shape, c.cornerRadius, c.tolerance);
        EXPECT_LE(worstGap(outline, {rect, c.shape, c.cornerRadius}), std::min(c.tolerance, 0.5f) + 0.01f) << c.what;
        EXPECT_LE(outline.size(), c.mostPoints) << c.what;
    }
}

} // namespace
} // namespace rr
