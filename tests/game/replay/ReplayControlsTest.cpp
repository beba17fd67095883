// The replay bar's speeds, pause and jump back, as the window's loop uses them.
#include <gtest/gtest.h>

#include "game/replay/Replay.h"
#include "game/replay/ReplayControls.h"

namespace rr {
namespace {

int framesOver(ReplayControls& c, int displayFrames) {
    int n = 0;
    for (int i = 0; i < displayFrames; ++i) n += c.framesForDisplayFrame();
    return n;
}

TEST(ReplayControls, EachSpeedRunsItsShareOfFramesAndPauseRunsNone) {
    ReplayControls c;
    EXPECT_EQ(framesOver(c, 60), 60);
    c.slower();
    c.slower();
    c.slower();  // already the slowest
    EXPECT_EQ(c.speed(), 0.25f);
    EXPECT_EQ(framesOver(c, 60), 15);
    for (int i = 0; i < 6; ++i) c.faster();
    EXPECT_EQ(c.speed(), 4.0f);
    EXPECT_EQ(framesOver(c, 60), 240);
    c.togglePause();
    EXPECT_EQ(framesOver(c, 60), 0);
    c.togglePause();
    c.jumpBack();
    EXPECT_TRUE(c.takeJumpBack());
    EXPECT_FALSE(c.takeJumpBack());
}

TEST(ReplayControls, JumpBackFindsTheFrameFiveSecondsOfRunTimeEarlier) {
    Replay r;
    r.frames.resize(600, ReplayFrame{1.0f / 60, {}, {}, {}, {}});  // 10 s
    EXPECT_EQ(ReplayControls::frameBefore(r, 600, 5), 300);
    EXPECT_EQ(ReplayControls::frameBefore(r, 200, 5), 1);
    EXPECT_EQ(ReplayControls::frameBefore(r, 9999, 5), 300);  // past the end counts from the end
    EXPECT_EQ(ReplayControls::frameBefore(Replay{}, 5, 5), 1);
}

} // namespace
} // namespace rr
