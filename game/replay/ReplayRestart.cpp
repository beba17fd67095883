/*
 * Starts a replay from inside a running world: it checks the content, sets up what the level will
 * read, arms the player and loads the level again.
 */
#include "game/replay/ReplayRestart.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/replay/ReplayBar.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/RunTracker.h"

namespace rr {

bool requestReplay(World& world, const Replay& replay) {
    SceneManager* scenes = world.module<SceneManager>();
    if (!scenes) return false;
    // Asked before anything is changed, so a refusal leaves the world's settings as they were.
    if (auto why = ReplayPlayer::refusal(replay, scenes->contentRoot())) {
        world.log().write("The replay " + *why);
        ReplayBar::notice(world, "The replay " + *why);
        return false;
    }
    ReplayPlayer* player = world.module<ReplayPlayer>();
    if (!player) {
        world.log().write("No replay: this run has no replay player");
        return false;
    }
    // The settings must stand before the level loads.
    ReplayPlayer::prepareWorld(world, replay);
    player->play(replay, RunTracker::runningLevel(world));
    return scenes->loadScene(replay.buildIndex);
}

} // namespace rr
