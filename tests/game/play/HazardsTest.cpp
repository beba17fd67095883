// The hazards that fail a level, and how a failure meets a goal that comes first or second.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/physics/PrimitiveColliders.h"
#include "game/play/Hazards.h"
#include "tests/game/play/PlayLevels.h"

namespace rr {
namespace {

using test::GoalsLevel;
using namespace test::course;

// In front of the fence (on the far side from the water), riding back into it.
void rideIntoFence(GoalsLevel& l) { l.placeBike({0, 0, 46}, 180, {0, 0, -5}); }

TEST(Water, FailsTheLevelAtOnce) {
    GoalsLevel l(0, 300);
    l.play();
    l.prefs.setInt("Score", 250);
    l.placeBike(kWater);
    l.frames(3);
    EXPECT_EQ(l.state(), GameState::isGameOver);
    EXPECT_TRUE(l.shown("GameOverPanel"));
    EXPECT_EQ(l.cash(), 250);
}

TEST(Water, WithoutAControllerItOnlyLogs) {
    GoalsLevel l;
    l.play();
    l.object("Water").getComponent<waterDestroy>()->s = nullptr;
    l.placeBike(kWater);
    l.frames(3);
    EXPECT_EQ(l.state(), GameState::isGamePlay);
    EXPECT_TRUE(l.log.contains("waterDestroy Water: no level controller set"));
}

struct FenceCase {
    const char* name;
    int gameMode;
    float waitBefore;  // seconds from the level's start to the hit
    bool fails;
};

class Fence : public testing::TestWithParam<FenceCase> {};

TEST_P(Fence, FailsOnlyAnExpertRunOnceItHasLookedUp) {
    const FenceCase c = GetParam();
    GoalsLevel l(c.gameMode);
    l.play();
    l.seconds(c.waitBefore);
    rideIntoFence(l);
    l.seconds(0.5f);
    EXPECT_EQ(l.log.contains("Collision took place"), c.fails);
    EXPECT_EQ(l.state(), c.fails ? GameState::isGameOver : GameState::isGamePlay);
}

INSTANTIATE_TEST_SUITE_P(Cases, Fence,
                         testing::Values(FenceCase{"Expert", 1, 5.2f, true}, FenceCase{"Career", 0, 5.2f, false},
                                         FenceCase{"ExpertTooEarly", 1, 4.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WaterAndFence, TheFirstEndsTheLevel) {
    GoalsLevel l(1, 500);
    l.play();
    l.prefs.setInt("Score", 400);
    l.seconds(5.2f);
    // Into the water, its nose on the fence behind it: both report in the same step.
    l.placeBike({0, 0, 42.9f}, 0, {0, 0, 3});
    l.frames(3);
    EXPECT_EQ(l.state(), GameState::isGameOver);
    EXPECT_TRUE(l.log.contains("Collision took place"));
    EXPECT_EQ(l.cash(), 400);
    EXPECT_EQ(l.timeScale(), 0.0f);
}

TEST(Cliff, ShowsWastedThenFailsAfterTheDelay) {
    GoalsLevel l;
    l.play();
    l.placeBike(kCliff);
    l.frames(3);
    EXPECT_TRUE(l.shown("Wasted"));
    l.seconds(1.8f);
    EXPECT_EQ(l.state(), GameState::isGamePlay);
    l.seconds(0.3f);
    EXPECT_EQ(l.state(), GameState::isGameOver);
}

TEST(Cliff, WithoutWastedTextDoesNothing) {
    GoalsLevel l;
    l.play();
    l.object("Cliff").getComponent<gameOverCollider>()->wastedText = nullptr;
    l.placeBike(kCliff);
    l.seconds(3);
    EXPECT_EQ(l.state(), GameState::isGamePlay);
    EXPECT_FALSE(l.shown("Wasted"));
}

TEST(Explosion, ThrowsTheBikeAndFailsThreeSecondsLater) {
    GoalsLevel l;
    l.play();
    l.placeBike(kBarrel - Vec3{0, 0, 2}, 0, {0, 0, 10});
    l.frames(6);
    ASSERT_NE(l.find("ExplosionEffect"), nullptr);
    const Vec3 effectAt = l.object("ExplosionEffect").transform().position();
    EXPECT_NEAR(effectAt.z, kBarrel.z, 0.5f);  // where the barrel was hit
    EXPECT_NEAR(l.bikeBody().velocity().y, 20, 0.5f);
    EXPECT_NEAR(l.bikeBody().angularVelocity().x, 10, 0.5f);
    EXPECT_GT(l.object("Barrel").getComponent<Rigidbody>()->velocity().y, 4.5f);
    EXPECT_TRUE(l.object("Barrel").getComponent<AudioSource>()->isPlaying());
    l.seconds(2.8f);
    EXPECT_EQ(l.state(), GameState::isGamePlay);
    l.seconds(0.3f);
    EXPECT_TRUE(l.log.contains("calling game over"));
    EXPECT_EQ(l.state(), GameState::isGameOver);
}

TEST(Explosion, ItsGameOverAfterTheFinishIsIgnored) {
    GoalsLevel l(0, 100);
    l.play();
    l.placeBike(kBarrel - Vec3{0, 0, 2}, 0, {0, 0, 10});
    l.frames(6);  // the hit: game over is due 3 s later
    l.placeBike(kFinish);
    l.seconds(2);  // the finish completes about 1 s before that
    EXPECT_EQ(l.state(), GameState::isLevelClear);
    l.seconds(1.5f);
    EXPECT_TRUE(l.log.contains("calling game over"));
    EXPECT_EQ(l.state(), GameState::isLevelClear);
    EXPECT_EQ(l.cash(), 1100);
    EXPECT_FALSE(l.shown("GameOverPanel"));
    l.seconds(1.6f);
    EXPECT_EQ(l.find("ExplosionEffect"), nullptr);  // gone 5 s after the blast
}

TEST(Explosion, OtherTagsPassUnharmed) {
    GoalsLevel l;
    l.play();
    l.bike().setTag("Untagged");
    l.placeBike(kBarrel - Vec3{0, 0, 2}, 0, {0, 0, 10});
    l.seconds(4);
    EXPECT_EQ(l.find("ExplosionEffect"), nullptr);
    EXPECT_EQ(l.state(), GameState::isGamePlay);
}

// A marker of the transporter's load, which must stay out of the deck's trigger.
GameObject& transporterCube(GoalsLevel& l) {
    GameObject& cube = l.world->createObject("Marker");
    cube.setTag("transporterCube");
    cube.transform().setPosition({80, 0, 60});
    cube.addComponent<BoxCollider>();
    cube.addComponent<Rigidbody>()->setIsKinematic(true);
    return cube;
}

TEST(Transporter, BlindForTwoSecondsThenFails) {
    GoalsLevel l;
    l.play();
    GameObject& cube = transporterCube(l);
    l.seconds(1);
    cube.transform().setPosition(kTrailerDeck);
    l.frames(3);
    EXPECT_EQ(l.state(), GameState::isGamePlay);  // not looked up yet
    cube.transform().setPosition({80, 0, 60});
    l.seconds(1.5f);
    l.placeBike(kTrailerDeck);  // the player itself is no marker
    l.frames(3);
    EXPECT_EQ(l.state(), GameState::isGamePlay);
    cube.transform().setPosition(kTrailerDeck);
    l.frames(3);
    EXPECT_EQ(l.state(), GameState::isGameOver);
    EXPECT_TRUE(l.log.contains("Not on Trailer"));
}

TEST(CollisionLogger, LogsWhatItIsHitBy) {
    GoalsLevel l;
    l.play();
    l.placeBike(kLogger - Vec3{0, 0, 3}, 0, {0, 0, 10});
    l.frames(20);
    EXPECT_TRUE(l.log.contains(l.bike().name()));
}

} // namespace
} // namespace rr
