#include "game/replay/BestRuns.h"

#include <cmath>
#include <filesystem>

#include "engine/core/PrefsStore.h"
#include "engine/prefs/PrefsPath.h"
#include "game/replay/ReplayFile.h"

namespace rr {

const char* medalName(Medal medal) {
    switch (medal) {
    case Medal::Gold: return "gold";
    case Medal::Silver: return "silver";
    case Medal::Bronze: return "bronze";
    default: return "";
    }
}

MedalTimes defaultMedalTimes(int timeLimitSeconds) {
    const float limit = static_cast<float>(timeLimitSeconds);
    return {limit * 0.5f, limit * 0.7f, limit};
}

Medal medalFor(double clearTime, const MedalTimes& t) {
    if (clearTime < 0) return Medal::None;
    if (clearTime <= t.gold) return Medal::Gold;
    if (clearTime <= t.silver) return Medal::Silver;
    if (clearTime <= t.bronze) return Medal::Bronze;
    return Medal::None;
}

std::string BestRuns::timeKey(int buildIndex, int mode) {
    return "replayBestMs_" + std::to_string(buildIndex) + "_" + std::to_string(mode);
}

std::optional<double> BestRuns::bestTime(int buildIndex, int mode) const {
    const std::string key = timeKey(buildIndex, mode);
    if (!prefs_.hasKey(key)) return std::nullopt;
    return prefs_.getInt(key) / 1000.0;
}

std::string BestRuns::lastRunFile() const { return folder_.empty() ? "" : folder_ + "/last.rrr"; }

std::string BestRuns::bestRunFile(int buildIndex, int mode) const {
    if (folder_.empty()) return "";
    return folder_ + "/best_" + std::to_string(buildIndex) + "_" + std::to_string(mode) + ".rrr";
}

BestRuns::Outcome BestRuns::record(const Replay& run, std::string& error) {
    Outcome out;
    out.previousBest = bestTime(run.buildIndex, run.mode);
    if (!folder_.empty() && !saveReplay(run, lastRunFile(), error)) error += " (the last run)";
    if (!run.cleared()) return out;
    std::string readError;
    if (auto best = bestRun(run.buildIndex, run.mode, readError)) out.previousSplits = best->splits;
    // Whole milliseconds, rounded up, so a stored time never reads faster than the run was.
    const int ms = static_cast<int>(std::min(std::ceil(run.clearTime * 1000.0), 2.0e9));
    if (out.previousBest && ms >= static_cast<int>(std::lround(*out.previousBest * 1000))) return out;
    out.newBest = true;
    prefs_.setInt(timeKey(run.buildIndex, run.mode), ms);
    std::string bestError;
    if (!folder_.empty() && !saveReplay(run, bestRunFile(run.buildIndex, run.mode), bestError))
        error += (error.empty() ? "" : "; ") + bestError;
    return out;
}

std::optional<Replay> BestRuns::bestRun(int buildIndex, int mode, std::string& error) const {
    if (folder_.empty() || !bestTime(buildIndex, mode)) return std::nullopt;
    const std::string path = bestRunFile(buildIndex, mode);
    if (!std::filesystem::exists(path)) return std::nullopt;
    return loadReplay(path, error);
}

std::string defaultReplayFolder() {
    return (std::filesystem::path(defaultPrefsPath()).parent_path() / "replays").string();
}

} // namespace rr
