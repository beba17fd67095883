// Text blocks sit on their anchor, lines align to its side, and any byte is safe to show.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/TextLayout.h"

namespace rr {
namespace {

// Starts inside out, so the first corner sets both ends. With no corners lo stays above hi, which
// is why the test checks for an empty layout before measuring.
struct Box {
    Vec2 lo{1e9f}, hi{-1e9f};
};
Box bounds(const std::vector<Vec2>& corners) {
    Box b;
    for (const Vec2& c : corners) {
        b.lo = glm::min(b.lo, c);
        b.hi = glm::max(b.hi, c);
    }
    return b;
}

TEST(TextLayout, BlocksSitOnTheirAnchor) {
    struct Case {
        TextAnchor anchor;
        float column, row;  // where the origin lies: 0 left/top, 0.5 middle, 1 right/bottom
    };
    const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},     {TextAnchor::UpperCenter, 0.5f, 0},
                          {TextAnchor::MiddleRight, 1, 0.5f}, {TextAnchor::MiddleCenter, 0.5f, 0.5f},
                          {TextAnchor::LowerLeft, 0, 1},     {TextAnchor::LowerRight, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        const TextQuads q = layoutText("HELLO", 1.2f, c.anchor);
        ASSERT_FALSE(q.corners.empty());
        const Box b = bounds(q.corners);
        // The point the given fraction across the box must be the origin: for a column of 0.5 the
        // middle of the text lies at x = 0.
        EXPECT_NEAR(b.lo.x + (b.hi.x - b.lo.x) * c.column, 0.0f, 1e-4f);
        // Y points up, so rows count down from hi.y: row 0 puts the top at 0 and row 1 the bottom.
        EXPECT_NEAR(b.hi.y - (b.hi.y - b.lo.y) * c.row, 0.0f, 1e-4f);
        // 1.2 * 7 / 12 = 0.7 for this line height.
        EXPECT_NEAR(b.hi.y - b.lo.y, 1.2f * 7 / 12, 1e-4f) << "capitals are 7/12 of a line";
        EXPECT_NEAR(q.size.y, b.hi.y - b.lo.y, 1e-4f);
    }
}

TEST(TextLayout, LinesAlignToTheAnchorsSide) {
    const TextQuads q = layoutText("AB\nWIDER LINE", 1, TextAnchor::UpperRight);
    // The first line spans y -7/12 ... 0, the second -19/12 ... -1.
    float right[2] = {-1e9f, -1e9f}, left[2] = {1e9f, 1e9f};
    for (const Vec2& c : q.corners) {
        // -0.8 falls in the gap between the first line's bottom, about -0.58, and the second
        // line's top at -1.
        const int line = c.y > -0.8f ? 0 : 1;
        right[line] = std::max(right[line], c.x);
        left[line] = std::min(left[line], c.x);
    }
    EXPECT_NEAR(right[0], 0.0f, 1e-4f);
    EXPECT_NEAR(right[1], 0.0f, 1e-4f);
    EXPECT_GT(left[0], left[1] + 0.3f) << "the short line starts further right";
    EXPECT_NEAR(q.size.y, 1 + 7.0f / 12, 1e-4f) << "two lines: one pitch plus the capitals";
}

TEST(TextLayout, BytesOutsidePrintableAsciiShowAsQuestionMarks) {
    // Four bytes against four question marks: the two bytes of a UTF-8 é count separately. Only
    // the number of corners is compared, not their places.
    EXPECT_EQ(layoutText("\xc3\xa9\x01\x7f", 1, TextAnchor::UpperLeft).corners.size(),
              layoutText("????", 1, TextAnchor::UpperLeft).corners.size());
    EXPECT_TRUE(layoutText("", 1, TextAnchor::MiddleCenter).corners.empty());
}

} // namespace
} // namespace rr
