// The game run's side of replays: recording every level run, or playing one file instead of
// the player's input.
#include <fmt/format.h>

#include <filesystem>

#include "app/GameApp.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsPath.h"
#include "game/replay/BestRuns.h"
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
        return false;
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
    if (replay_) {
        player_ = &installReplayPlayback(*world_, std::move(*replay_));
        replay_.reset();
    } else {
        installReplayRecording(*world_, contentDir(), options_.seed.value_or(0), replayFolder());
    }
}

void GameApp::addReplayPhase() {
    rr::addReplayPhase(*world_);
}

float GameApp::frameDelta(float otherwise) const { return player_ ? player_->nextDelta(otherwise) : otherwise; }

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
