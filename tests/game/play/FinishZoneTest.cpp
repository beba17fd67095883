// The finish zones: the 1.7 s hold, reverse parking, the parking sign and the last level's
// fireworks finale.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "game/play/FinalDestination.h"
#include "tests/game/play/PlayLevels.h"

namespace rr {
namespace {

using test::GoalsLevel;
using namespace test::course;

TEST(FinishZone, HoldStartsAgainAfterLeaving) {
    GoalsLevel l(0, 100);
    l.play();
    l.placeBike(kFinish);
    l.frames(3);
    EXPECT_TRUE(l.object("FinishZone").getComponent<AudioSource>()->isPlaying());
    l.seconds(1.45f);
    EXPECT_TRUE(l.object("FinishZone").getComponent<FinalDestination>()->holding());
    l.parkBikeAway();
    l.frames(2);
    EXPECT_FALSE(l.object("FinishZone").getComponent<FinalDestination>()->holding());
    EXPECT_EQ(l.object("FinishZone").getComponent<FinalDestination>()->heldFor(), 0.0f);

    l.placeBike(kFinish);
    l.seconds(1.6f);  // 3.1 s since the first entry, but only 1.6 s since the last
    EXPECT_EQ(l.state(), GameState::isGamePlay);
    l.seconds(0.15f);
    EXPECT_EQ(l.state(), GameState::isLevelClear);
    EXPECT_FALSE(l.shown("FinishZone"));
    EXPECT_TRUE(l.shown("LevelClearPanel"));
    EXPECT_TRUE(FinalDestination::shared(*l.world).reached);
    EXPECT_TRUE(l.log.contains("Next Objective"));
    // The purse began at 100, so the clear has added 1000.
    EXPECT_EQ(l.cash(), 1100);
}

TEST(FinishZone, OtherTagsDoNotCount) {
    GoalsLevel l;
    l.play();
    l.bike().setTag("Untagged");
    l.placeBike(kFinish);
    // Longer than the 1.7 s hold, so a bike that counted would have cleared the level by now.
    l.seconds(2);
    EXPECT_EQ(l.state(), GameState::isGamePlay);
    EXPECT_FALSE(l.object("FinishZone").getComponent<FinalDestination>()->holding());
}

TEST(FinishZone, ParkingSignShowsWhileHolding) {
    GoalsLevel l;
    l.play();
    // With the one frame of play() this is 283 frames, short of the check at 5 s (300 frames). The
    // 30 frames after the bike arrives pass it, yet hold the bike for only 0.5 s, too short to
    // clear the level.
    l.seconds(4.7f);
    EXPECT_FALSE(l.shown("ParkingSign"));
    l.placeBike(kFinish);
    l.seconds(0.5f);  // the first check, 5 s after the zone started
    EXPECT_TRUE(l.shown("ParkingSign"));
    EXPECT_FALSE(l.shown("UpDownCube1"));
    EXPECT_FALSE(l.shown("UpDownCube2"));
    l.parkBikeAway();
    l.seconds(1);
    EXPECT_FALSE(l.shown("ParkingSign"));
    EXPECT_FALSE(l.shown("UpDownCube1"));  // they stay hidden
}

// The angle is 180 less the turn from the zone's forward, whichever side it is on: a yaw of 150
// gives 30, and so does 210.
struct ParkingCase {
    float yaw;          // the bike's heading, degrees right of the zone's forward
    const char* angle;  // the logged angle to the zone's backward direction
    bool counts;
};

class ReverseParking : public testing::TestWithParam<ParkingCase> {};

// The angle is logged and the hold begins or not within three frames of arriving. The 2 s that
// follow outlast the 1.7 s hold, so the state shows whether the heading was accepted.
TEST_P(ReverseParking, OnlyANoseOutOfTheZoneCounts) {
    const ParkingCase c = GetParam();
    GoalsLevel l;
    l.play();
    l.placeBike(kReverseZone, c.yaw);
    l.frames(3);
    EXPECT_TRUE(l.log.contains(c.angle)) << "logged angle for yaw " << c.yaw;
    EXPECT_EQ(l.object("ReverseZone").getComponent<FinalDestination>()->holding(), c.counts);
    l.seconds(2);
    EXPECT_EQ(l.state(), c.counts ? GameState::isLevelClear : GameState::isGamePlay);
}

// 136 and 134 degrees give 44 and 46, which pins the limit between them. The yaw is cast to int
// for the name because std::to_string of a float writes a decimal point, which a test name may not
// contain.
INSTANTIATE_TEST_SUITE_P(Headings, ReverseParking,
                         testing::Values(ParkingCase{0, "180", false}, ParkingCase{150, "30", true},
                                         ParkingCase{210, "30", true}, ParkingCase{180, "0", true},
                                         ParkingCase{136, "44", true}, ParkingCase{134, "46", false},
                                         ParkingCase{90, "90", false}),
                         [](const auto& info) { return "Yaw" + std::to_string(static_cast<int>(info.param.yaw)); });

// The flag is shared by the world, not kept per zone. It is set before the first frame because
// that is when the zones start and clear it.
TEST(FinishZone, ReachedIsClearedByEveryZoneThatStarts) {
    GoalsLevel l;
    FinalDestination::shared(*l.world).reached = true;  // left over from an earlier level
    l.frames(1);
    EXPECT_FALSE(FinalDestination::shared(*l.world).reached);
}

// The checks fall 0.05 s after the start and then about a second apart, each expecting exactly one
// firework and the level still in play. The clear comes only after the fourth has had its second,
// and that one stays shown.
TEST(Finale, FourFireworksASecondApartThenTheClear) {
    GoalsLevel l;
    l.play();
    EXPECT_TRUE(l.shown("ChaseCamera"));
    l.placeBike(kFinale);
    l.frames(3);
    EXPECT_FALSE(l.shown("ChaseCamera"));
    EXPECT_TRUE(l.shown("FinalCamera"));
    EXPECT_TRUE(l.object("Finale").getComponent<AudioSource>()->isPlaying());
    const char* fires[] = {"Fire1", "Fire2", "Fire3", "Fire4"};
    for (int shownFire = 0; shownFire < 4; ++shownFire) {
        for (int f = 0; f < 4; ++f) EXPECT_EQ(l.shown(fires[f]), f == shownFire) << "second " << shownFire;
        EXPECT_EQ(l.state(), GameState::isGamePlay);
        // A restart here would bring Fire1 back at the next check, where Fire3 is due, and would
        // delay the clear.
        if (shownFire == 1) {
            // Riding out and back in does not start the show again.
            l.parkBikeAway();
            l.frames(2);
            l.placeBike(kFinale);
        }
        l.seconds(1);
    }
    EXPECT_EQ(l.state(), GameState::isLevelClear);
    EXPECT_TRUE(l.shown("Fire4"));
}

} // namespace
} // namespace rr
