// Image fills: how much of the shape each fill amount covers, and from which side.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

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

} // namespace
} // namespace rr
