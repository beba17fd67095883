// Slow motion on the route level: a jump's trigger slows the game for one second of game time
// and the time scale always comes back, whatever happens inside that second; the Q-held testing
// aid shortens the physics step with it and hands both back when it goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/physics/PrimitiveColliders.h"
#include "game/track/SlowMotion.h"
#include "tests/game/track/RouteLevel.h"

namespace rr {
namespace {

const Vec3 kJump{200, 0, 0};

struct SlowLevel : test::TrackLevel {
    SlowMotionScript* slow;
    GameObject& zone;

    explicit SlowLevel(float factor) : zone(world->createObject("SlowZone")) {
        zone.transform().setPosition(kJump);
        auto* box = zone.addComponent<BoxCollider>();
        box->setSize({6, 6, 6});
        box->setIsTrigger(true);
        slow = zone.addComponent<SlowMotionScript>();
        slow->slowDownFactor = factor;
        play();
        frames(1);
    }
    void rideIn() { rideFrom(kJump, Vec3(0), 2); }
    bool logged(const std::string& line) {
        const auto lines = log.captured();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST(SlowMotionScript, QuarterSpeedForFourRealSecondsThenBackWithTheLogLines) {
    SlowLevel l(0.25f);
    l.rideIn();
    EXPECT_FLOAT_EQ(l.timeScale(), 0.25f);
    EXPECT_TRUE(l.logged("Time Will Slow Here"));
    EXPECT_TRUE(l.logged("Time Scale Value = 0.25"));
    l.seconds(3.8f);
    EXPECT_FLOAT_EQ(l.timeScale(), 0.25f);
    EXPECT_FALSE(l.logged("Exit SLow DOwn Here"));
    l.seconds(0.3f);
    EXPECT_FLOAT_EQ(l.timeScale(), 1.0f);
    EXPECT_TRUE(l.logged("Exit SLow DOwn Here"));
    EXPECT_TRUE(l.logged("Time Scale Value = 1"));
}

// Whatever falls inside the slow second, the game ends up at full speed once play goes on.
struct Interruption {
    const char* name;
    std::function<void(SlowLevel&)> during;
    std::function<void(SlowLevel&)> after;  // what the player does to go on
    float scaleMeanwhile;
};

TEST(SlowMotionScript, ThePauseTheGameOverAndTheTriggerGoingNeverLeaveTheGameSlowed) {
    const Interruption cases[] = {
        {"a pause", [](SlowLevel& l) { l.gc().pauseGame(); }, [](SlowLevel& l) { l.gc().pauseElements(2); }, 0},
        {"a game over", [](SlowLevel& l) { l.gc().gameOver(); }, [](SlowLevel& l) { l.gc().gameOverMenu(1); }, 0},
        {"the trigger going with its scene",
         [](SlowLevel& l) { l.world->destroy(l.zone); }, [](SlowLevel&) {}, 1},
    };
    for (const Interruption& c : cases) {
        SlowLevel l(0.25f);
        l.rideIn();
        l.seconds(1);  // a quarter of the slow second has passed
        c.during(l);
        l.seconds(5);  // the countdown stands still with a frozen game
        EXPECT_FLOAT_EQ(l.timeScale(), c.scaleMeanwhile) << c.name;
        c.after(l);
        l.seconds(5);
        EXPECT_FLOAT_EQ(l.timeScale(), 1.0f) << c.name;
    }
}

TEST(SlowMotionScript, APauseStopsTheCountdownWithTheGame) {
    SlowLevel l(0.25f);
    l.rideIn();
    l.seconds(2);  // half the slow second
    l.gc().pauseGame();
    l.seconds(10);
    EXPECT_TRUE(l.slow->isInvoking(&SlowMotionScript::ExitSlowDownMotion));
    l.gc().pauseElements(2);
    // At full speed again (the level's resume), the other half takes half a second.
    l.seconds(0.4f);
    EXPECT_TRUE(l.slow->isInvoking(&SlowMotionScript::ExitSlowDownMotion));
    l.seconds(0.2f);
    EXPECT_FALSE(l.slow->isInvoking(&SlowMotionScript::ExitSlowDownMotion));
    EXPECT_TRUE(l.logged("Exit SLow DOwn Here"));
}

TEST(SlowMotion, QHeldRunsAQuarterSpeedWithShorterStepsAndGivesBothBackWhenItGoes) {
    test::TrackLevel l;
    GameObject& aid = l.world->createObject("SloMo");
    aid.addComponent<SlowMotion>();
    l.input.setKey(Key::Q, true);
    l.frames(2);
    EXPECT_FLOAT_EQ(l.timeScale(), 0.25f);
    EXPECT_FLOAT_EQ(l.world->time().fixedDeltaTime, 0.005f);
    l.input.setKey(Key::Q, false);
    l.frames(2);
    EXPECT_FLOAT_EQ(l.timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(l.world->time().fixedDeltaTime, 0.02f);
    l.input.setKey(Key::Q, true);
    l.frames(2);
    l.world->destroy(aid);
    l.frames(1);
    EXPECT_FLOAT_EQ(l.timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(l.world->time().fixedDeltaTime, 0.02f);
}

TEST(SlowMotion, SwitchedOffItLeavesTheTimeScaleAlone) {
    test::TrackLevel l;
    l.world->createObject("SloMo").addComponent<SlowMotion>()->enableSloMo = false;
    l.world->time().timeScale = 0.5f;
    l.input.setKey(Key::Q, true);
    l.frames(2);
    EXPECT_FLOAT_EQ(l.timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(l.world->time().fixedDeltaTime, 0.02f);
}

} // namespace
} // namespace rr
