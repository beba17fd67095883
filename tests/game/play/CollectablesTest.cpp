// Stars, targets and coins: the counters, the clears they schedule and the cash coins pay.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/physics/PrimitiveColliders.h"
#include "game/play/CoinPickUp.h"
#include "game/play/StarCollector.h"
#include "game/play/TargetShots.h"
#include "tests/game/play/PlayLevels.h"

namespace rr {
namespace {

using test::GoalsLevel;
using namespace test::course;

// Compares the local scale, so a parent's scale plays no part, and allows 1e-4 per axis for float
// rounding.
void expectScale(GameObject& o, float s) {
    const Vec3 scale = o.transform().localScale();
    EXPECT_NEAR(scale.x, s, 1e-4f);
    EXPECT_NEAR(scale.y, s, 1e-4f);
    EXPECT_NEAR(scale.z, s, 1e-4f);
}

TEST(Stars, TheThirdOfThreeClearsTwoSecondsLater) {
    GoalsLevel l;
    l.play();
    l.placeBike(kStars[0]);
    l.frames(3);
    EXPECT_EQ(l.find("Star1"), nullptr);
    EXPECT_EQ(l.text("StarsCount"), "1");
    EXPECT_TRUE(l.object("Stars").getComponent<AudioSource>()->isPlaying());
    EXPECT_GT(std::abs(l.object("StarsCount").transform().localScale().x - 1), 0.01f);  // punching
    EXPECT_EQ(l.object("StarsCount").getComponent<ui::Text>()->color, (Color{1, 1, 1, 1}));

    // The first star is already taken. Six frames are only 0.1 s, so the pickups follow each other
    // closely and the counter is punched again soon after the last time.
    for (int i = 1; i < 3; ++i) {
        l.placeBike(kStars[i]);
        l.frames(6);
    }
    EXPECT_EQ(l.text("StarsCount"), "3");
    EXPECT_EQ(l.object("StarsCount").getComponent<ui::Text>()->color, (Color{0, 1, 0, 1}));
    // totalStars holds what is left and runs down from 3 to 0, while the text counts up.
    EXPECT_EQ(l.object("Stars").getComponent<starCollectorManager>()->totalStars, 0);
    // Brackets the 2 s delay: the 6 frames after the last placing plus 108 make 1.9 s, still in
    // play, and 18 more make 2.2 s, past the clear.
    l.seconds(1.8f);
    EXPECT_EQ(l.state(), GameState::isGamePlay);
    // Punches in quick succession leave the counter at its own size.
    expectScale(l.object("StarsCount"), 1);
    l.seconds(0.3f);
    EXPECT_EQ(l.state(), GameState::isLevelClear);
}

TEST(Stars, TwoOfThreeLeaveTheLevelInPlayForGood) {
    GoalsLevel l;
    l.play();
    // Leaves out the middle star, so Star2 must still be in the scene at the end and totalStars
    // must stop at 1.
    for (int i : {0, 2}) {
        l.placeBike(kStars[i]);
        l.frames(6);
    }
    l.parkBikeAway();
    l.seconds(6);  // well past the 2 s a clear would wait
    EXPECT_EQ(l.state(), GameState::isGamePlay);
    EXPECT_EQ(l.text("StarsCount"), "2");
    EXPECT_EQ(l.object("StarsCount").getComponent<ui::Text>()->color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(l.object("Stars").getComponent<starCollectorManager>()->totalStars, 1);
    EXPECT_NE(l.find("Star2"), nullptr);
}

TEST(Stars, EachStarCountsOnce) {
    GoalsLevel l;
    l.play();
    l.placeBike(kStars[0]);
    l.frames(3);
    // Going away for two frames makes the second placing a new arrival at the same spot, which
    // would count again if the star could still be collected.
    l.parkBikeAway();
    l.frames(2);
    l.placeBike(kStars[0]);
    l.frames(3);
    EXPECT_EQ(l.text("StarsCount"), "1");
    EXPECT_EQ(l.object("Stars").getComponent<starCollectorManager>()->collected(), 1);
}

// The stray star is created without a parent, so there is no manager to report to. It must still
// vanish and log the reason, and the scene's own counter must stay at 0.
TEST(Stars, AStarWithoutAManagerIsStillCollected) {
    GoalsLevel l;
    l.play();
    GameObject& stray = l.world->createObject("StrayStar");
    stray.transform().setPosition({100, 0, 0});
    stray.addComponent<SphereCollider>()->setIsTrigger(true);
    stray.addComponent<starCollector>();
    l.placeBike({100, 0, 0});
    l.frames(3);
    EXPECT_EQ(l.find("StrayStar"), nullptr);
    EXPECT_TRUE(l.log.contains("starCollector StrayStar: no starCollectorManager on its parent"));
    EXPECT_EQ(l.text("StarsCount"), "0");
}

// Calls targetDestroyed() directly and runs no frame between the calls, so the text has to change
// within the call itself. After the last one 174 frames (2.9 s) leave the level in play and 12
// more (3.1 s) find it cleared, which puts the delay at about 3 s.
TEST(Targets, CounterShowsWhatIsLeftAndTheLastClears) {
    GoalsLevel l;
    l.play();
    auto& targets = *l.object("Targets").getComponent<targetShots>();
    EXPECT_EQ(targets.totolTargets, 4.0f);
    const char* left[] = {"3", "2", "1", "0"};
    for (const char* expected : left) {
        targets.targetDestroyed();
        EXPECT_EQ(l.text("TargetsLeft"), expected);
    }
    l.seconds(2.9f);
    EXPECT_EQ(l.state(), GameState::isGamePlay);
    l.seconds(0.2f);
    EXPECT_EQ(l.state(), GameState::isLevelClear);
}

// The total is a float: 2.5 less one target shows as "1.5", while the whole values in the test
// above show no decimal point.
TEST(Targets, FractionalTotalShowsItsDecimals) {
    GoalsLevel l;
    auto& targets = *l.object("Targets").getComponent<targetShots>();
    targets.totolTargets = 2.5f;
    targets.targetDestroyed();
    EXPECT_EQ(l.text("TargetsLeft"), "1.5");
}

// Starts with 100 in cash, and the coin adds 2 to both the stored sum and the text. After 39
// frames (0.65 s) it has reached its local position of x 3, y 10, and after 69 frames (1.15 s) it
// is gone.
TEST(Coins, ACoinPaysAndFliesOff) {
    GoalsLevel l(0, 100);
    l.play();
    EXPECT_EQ(l.text("Coins"), "100");
    l.placeBike(kCoin1);
    l.frames(3);
    EXPECT_EQ(l.cash(), 102);
    EXPECT_EQ(l.text("Coins"), "102");
    EXPECT_TRUE(l.object("CoinRow").getComponent<AudioSource>()->isPlaying());
    l.seconds(0.6f);
    const Vec3 p = l.object("Coin1").transform().localPosition();
    EXPECT_NEAR(p.x, 3, 1e-3f);
    EXPECT_NEAR(p.y, 10, 1e-3f);
    l.seconds(0.5f);
    EXPECT_EQ(l.find("Coin1"), nullptr);
}

// The coin can still be entered during its flight. Moving the bike up to it at 0.65 s, before it
// is removed, is a second entry: 100 + 2 + 2 = 104.
TEST(Coins, EveryEntryBeforeTheCoinIsGonePaysAgain) {
    GoalsLevel l(0, 100);
    l.play();
    l.placeBike(kCoin1);
    l.frames(3);
    l.seconds(0.6f);
    l.placeBike(l.object("Coin1").transform().position());  // catch it at the top of its flight
    l.frames(3);
    EXPECT_EQ(l.cash(), 104);
}

// The coin's pay is in the stored cash at once, and the game over takes it back to the 100 the
// level began with.
TEST(Coins, ACoinInAFailedLevelIsLost) {
    GoalsLevel l(0, 100);
    l.play();
    l.placeBike(kCoin1);
    l.frames(3);
    EXPECT_EQ(l.cash(), 102);
    l.placeBike(kWater);
    l.frames(3);
    EXPECT_EQ(l.state(), GameState::isGameOver);
    EXPECT_EQ(l.cash(), 100);
}

// Without a coinPickUpSystem on a parent the cash stays at 100, but the coin is still removed
// within the same 69 frames as one that pays.
TEST(Coins, ACoinWithoutAPursePaysNothing) {
    GoalsLevel l(0, 100);
    l.play();
    GameObject& stray = l.world->createObject("StrayCoin");
    stray.transform().setPosition({100, 0, 80});
    stray.addComponent<SphereCollider>()->setIsTrigger(true);
    stray.addComponent<coinPickUp>();
    l.placeBike({100, 0, 80});
    l.frames(3);
    EXPECT_EQ(l.cash(), 100);
    EXPECT_TRUE(l.log.contains("coinPickUp StrayCoin: no coinPickUpSystem on its parent"));
    l.seconds(1.1f);
    EXPECT_EQ(l.find("StrayCoin"), nullptr);
}

} // namespace
} // namespace rr
