// The game run's side of replays: recording every level run, or playing one file instead of
// the player's input.
#include <SDL.h>
#include <fmt/format.h>

#include <filesystem>

#include "app/GameApp.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsPath.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Window.h"
#include "game/replay/BestRuns.h"
#include "game/replay/ReplayBar.h"
#include "game/replay/ReplayControls.h"
#include "game/replay/ReplayRestart.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/ReplaySetup.h"

namespace rr {

bool GameApp::openReplay() {
    if (options_.replayPath.empty()) return true;
    std::string error;
    std::optional<Replay> replay = loadReplay(options_.replayPath, error);
    if (replay) {
        if (auto why = ReplayPlayer::refusal(*replay, contentDir())) error = "replay " + options_.replayPath + " " + *why;
    }
    if (!error.empty()) {
        log_.write(error);
        // Headless, a replay that cannot play ends the run; a window starts the game as usual
        // and says why there.
        if (options_.headless) return false;
        refusedReplay_ = error;
        return true;
    }
    options_.scene = replay->buildIndex;
    options_.seed = replay->seed;
    replay_ = std::make_unique<Replay>(std::move(*replay));
    return true;
}

std::string GameApp::replayFolder() const {
    if (!options_.replayDir.empty()) return options_.replayDir;
    // An in-memory store keeps nothing, its runs included.
    if (options_.prefsPath == ":memory:") return "";
    const std::string prefs = options_.prefsPath.empty() ? defaultPrefsPath() : options_.prefsPath;
    return (std::filesystem::path(prefs).parent_path() / "replays").string();
}

void GameApp::addReplayModules() {
    if (window_) {
        // The replay bar's keys; the game's input is closed while a replay plays.
        window_->addEventListener([this](const SDL_Event& e) {
            const ReplayPlayer* player = world_->module<ReplayPlayer>();
            if (e.type != SDL_KEYDOWN || e.key.repeat || !player || !player->active()) return;
            ReplayControls& c = ReplayControls::of(*world_);
            switch (e.key.keysym.sym) {
            case SDLK_SPACE: c.togglePause(); break;
            case SDLK_MINUS:
            case SDLK_KP_MINUS: c.slower(); break;
            case SDLK_EQUALS:
            case SDLK_PLUS:
            case SDLK_KP_PLUS: c.faster(); break;
            case SDLK_BACKSPACE: c.jumpBack(); break;
            default: break;
            }
        });
    }
    if (!refusedReplay_.empty()) ReplayBar::notice(*world_, refusedReplay_);
    if (replay_) {
        player_ = &installReplayPlayback(*world_, std::move(*replay_), replayFolder());
        replay_.reset();
    } else {
        installReplayRecording(*world_, contentDir(), options_.seed.value_or(0), replayFolder());
    }
}

void GameApp::addReplayPhase() {
    rr::addReplayPhase(*world_);
}

float GameApp::frameDelta(float otherwise) const {
    // Any replay, the level-clear panel's too: its first frame runs as long as it was recorded.
    const ReplayPlayer* player = world_->module<ReplayPlayer>();
    return player ? player->nextDelta(otherwise) : otherwise;
}

bool GameApp::stepWindowReplay() {
    ReplayPlayer* player = world_->module<ReplayPlayer>();
    RenderModule* render = world_->module<RenderModule>();
    if (!player || !player->active() || !player->started() || !render) return false;
    ReplayControls& controls = ReplayControls::of(*world_);
    if (controls.takeJumpBack()) jumpBack(*player);
    const int steps = controls.framesForDisplayFrame();
    if (steps == 0) {
        // Paused, or a slow speed's frame without a step: the window stays live and drawn.
        window_->pumpEvents();
        render->render();
        return true;
    }
    // Only the last of several steps is drawn, so 4x runs four frames in one display frame.
    for (int i = 0; i < steps && player->active(); ++i) {
        render->setDrawing(i + 1 == steps);
        world_->step(player->nextDelta(1.0f / 60.0f));
    }
    render->setDrawing(true);
    return true;
}

void GameApp::jumpBack(ReplayPlayer& player) {
    // The run again from its start, up to 5 s before where it stood, undrawn.
    const int target = ReplayControls::frameBefore(player.replay(), player.frame(), ReplayControls::kJumpBackSeconds);
    const Replay again = player.replay();
    if (!requestReplay(*world_, again)) return;
    RenderModule* render = world_->module<RenderModule>();
    if (render) render->setDrawing(false);
    while (player.active() && !(player.started() && player.frame() >= target) && !platform_->quitRequested())
        world_->step(player.nextDelta(1.0f / 60.0f));
    if (render) render->setDrawing(true);
}

int GameApp::reportReplay(int code) {
    // The player has logged what the replay came to; a headless replay that differs fails.
    if (!player_ || window_) return code;
    if (!player_->done()) {
        log_.write(fmt::format("Replay {}: the run ended after {} of its {} frames", options_.replayPath, player_->frame(),
                               player_->replay().frames.size()));
        return 6;
    }
    return player_->outcome().matches ? code : 6;
}

} // namespace rr
