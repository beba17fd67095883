// The window's focus during a run: a loss pauses the game, and the recording keeps it, so the
// run replays with the same pause at the same frame; while a replay plays, the focus never
// reaches the game (its run's own pauses are in the recording).
#include <gtest/gtest.h>

#include "app/RegisterAll.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiModule.h"
#include "game/common/GameModes.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/ReplaySetup.h"
#include "game/vehicle/AutoRider.h"
#include "tests/support/TestWorld.h"

namespace rr {
namespace {

// Career level 1 as the game runs it, recorded, or playing `replay`.
struct Level {
    Registry registry;
    test::TestWorld w;
    explicit Level(const Replay* replay = nullptr) {
        registerAllTypes(registry);
        w->setComponentCopier(&registry);
        if (replay) {
            installReplayPlayback(*w, *replay, "");
            ReplayPlayer::prepareWorld(*w, *replay);
        } else {
            installReplayRecording(*w, RR_CONTENT_DIR, 0, "");
        }
        w->addModule<Input>();
        w->addModule<PhysicsWorld>(*w);
        w->addModule<UiModule>(*w);
        SceneManager& scenes = w->addModule<SceneManager>(*w, registry, RR_CONTENT_DIR);
        addReplayPhase(*w);
        if (!replay) {
            GameObject& bot = w->createObject("AutoRider");
            w->dontDestroyOnLoad(bot);
            bot.addComponent<AutoRider>();
        }
        EXPECT_TRUE(scenes.loadSceneNow(1));
    }
    float timeScale() { return w->time().timeScale; }
};

// Rides 4 s, loses the focus for 2 s (the pause panel comes up and stays), then leaves.
std::shared_ptr<const Replay> pausedRun() {
    Level rec;
    rec.w.frames(240);
    applicationPause(*rec.w, true);
    rec.w.frames(120);
    EXPECT_EQ(rec.timeScale(), 0);
    applicationPause(*rec.w, false);
    rec.w.frames(30);
    rec.w->module<SceneManager>()->loadSceneNow(scene::kMainMenu);
    rec.w.frames(1);
    return lastRun(*rec.w).replay;
}

int playToEnd(Level& level) {
    ReplayPlayer& player = *level.w->module<ReplayPlayer>();
    int frames = 0;
    while (!player.done() && frames++ < 2000) level.w.frames(1);
    return frames;
}

TEST(ApplicationPause, ARunPausedByTheWindowsFocusReplaysWithItsPause) {
    const auto run = pausedRun();
    ASSERT_TRUE(run);
    int pauses = 0;
    for (const ReplayFrame& f : run->frames)
        for (const ReplayCall& c : f.calls) pauses += c.op == ReplayCall::Op::ApplicationPause;
    EXPECT_EQ(pauses, 2);

    Level again(run.get());
    playToEnd(again);
    EXPECT_TRUE(again.w->module<ReplayPlayer>()->outcome().matches);

    // Without its pauses the run rides on: it does not come to the same place.
    Replay unpaused = *run;
    for (ReplayFrame& f : unpaused.frames) std::erase_if(f.calls, [](const ReplayCall& c) { return c.op == ReplayCall::Op::ApplicationPause; });
    Level differs(&unpaused);
    playToEnd(differs);
    EXPECT_FALSE(differs.w->module<ReplayPlayer>()->outcome().matches);
}

TEST(ApplicationPause, WhileAReplayPlaysTheFocusNeverReachesTheGame) {
    const auto run = pausedRun();
    ASSERT_TRUE(run);
    Level watched(run.get());
    watched.w.frames(60);
    ASSERT_TRUE(watched.w->module<ReplayPlayer>()->active());
    const float scale = watched.timeScale();
    applicationPause(*watched.w, true);
    watched.w.frames(1);
    EXPECT_EQ(watched.timeScale(), scale);
    applicationPause(*watched.w, false);
    playToEnd(watched);
    EXPECT_TRUE(watched.w->module<ReplayPlayer>()->outcome().matches);
}

} // namespace
} // namespace rr
