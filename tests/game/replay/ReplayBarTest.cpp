// The replay bar on screens of every shape: inside the screen along its bottom, its text at a
// readable size that fits the bar's width; and the notice of a refused replay, for a while.
#include <gtest/gtest.h>

#include "game/replay/ReplayBar.h"
#include "tests/support/TestWorld.h"

namespace rr {
namespace {

TEST(ReplayBarLayout, FitsEveryScreenAlongItsBottom) {
    struct Case {
        Vec2 screen;
        bool twoLines;
    };
    const std::vector<Case> cases = {
        {{1280, 720}, false}, {{1920, 1080}, false}, {{800, 600}, false}, {{3840, 2160}, false},
        {{720, 1280}, true},  // the portrait level's tall window
        {{405, 720}, true},   {{640, 360}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        const ReplayBarLayout l = layoutReplayBar(c.screen);
        EXPECT_EQ(l.twoLines, c.twoLines);
        EXPECT_GT(l.rect.x, 0);
        EXPECT_NEAR(l.rect.x + l.rect.width, c.screen.x - l.rect.x, 1e-3);  // centred
        EXPECT_GT(l.rect.y, c.screen.y * 0.75f);                            // along the bottom
        EXPECT_LT(l.rect.y + l.rect.height, c.screen.y);
        EXPECT_GE(l.fontSize, 11);
        EXPECT_LE(l.fontSize, l.rect.height / 2);
        const int widest = l.twoLines ? kReplayBarKeysChars : kReplayBarStatusChars + kReplayBarKeysChars;
        EXPECT_LE(widest * kReplayBarCharWidth * l.fontSize, l.rect.width - 24);
        EXPECT_GE(l.rect.height, l.fontSize * (l.twoLines ? 2 : 1));
    }
    // As it always stood on the 720-pixel-high window.
    EXPECT_FLOAT_EQ(layoutReplayBar({1280, 720}).fontSize, 18);
    // A larger screen, larger text.
    EXPECT_GT(layoutReplayBar({1920, 1080}).fontSize, layoutReplayBar({800, 600}).fontSize);
}

TEST(ReplayBarNotice, ShowsForItsSecondsThenGoes) {
    test::TestWorld w;
    EXPECT_EQ(ReplayBar::noticeShown(*w), "");
    ReplayBar::notice(*w, "The replay was recorded on another bike");
    EXPECT_EQ(ReplayBar::noticeShown(*w), "The replay was recorded on another bike");
    w->time().unscaledTime += ReplayBar::kNoticeSeconds + 0.1;
    EXPECT_EQ(ReplayBar::noticeShown(*w), "");
}

} // namespace
} // namespace rr
