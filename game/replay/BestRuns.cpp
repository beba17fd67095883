/*
 * Decides whether a finished run is the best for its level and mode, and keeps its time, medal and
 * replay. Times and medals live in the preferences as integers, while runs go to files through the
 * writer. Between the two there is a span when a best is still being written, so the lookups ask
 * the writer for a pending run before they turn to what is stored.
 */
#include "game/replay/BestRuns.h"

#include <cmath>
#include <filesystem>

#include "engine/core/PrefsStore.h"
#include "engine/prefs/PrefsPath.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplayWriter.h"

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
    // A limit of 60 s gives gold at 30 s, silver at about 42 s and bronze at 60 s.
    return {limit * 0.5f, limit * 0.7f, limit};
}

Medal medalFor(double clearTime, const MedalTimes& t) {
    // A negative time earns nothing. The limits below are inclusive and tested from the tightest
    // up, so a run gets the best medal it qualifies for.
    if (clearTime < 0) return Medal::None;
    if (clearTime <= t.gold) return Medal::Gold;
    if (clearTime <= t.silver) return Medal::Silver;
    if (clearTime <= t.bronze) return Medal::Bronze;
    return Medal::None;
}

std::string BestRuns::timeKey(int buildIndex, int mode) {
    return "replayBestMs_" + std::to_string(buildIndex) + "_" + std::to_string(mode);
}

namespace {

// Whole milliseconds, rounded up, so a stored time never reads faster than the run was.
int storedMs(double clearTime) { return static_cast<int>(std::min(std::ceil(clearTime * 1000.0), 2.0e9)); }

} // namespace

std::string BestRuns::medalKey(int buildIndex, int mode) {
    return "replayBestMedal_" + std::to_string(buildIndex) + "_" + std::to_string(mode);
}

Medal BestRuns::bestMedal(int buildIndex, int mode) const {
    const int m = prefs_.getInt(medalKey(buildIndex, mode));
    // A stored number outside 0 to 3 reads as no medal rather than being cast to a value the enum
    // lacks.
    return m >= 0 && m <= static_cast<int>(Medal::Gold) ? static_cast<Medal>(m) : Medal::None;
}

// A best still being written counts already, rounded as it will be stored, so a second clear in
// the meantime is compared with it and not with the older time.
std::optional<double> BestRuns::bestTime(int buildIndex, int mode) const {
    if (writesFiles())
        if (auto run = writer_->pending(bestRunFile(buildIndex, mode))) return storedMs(run->clearTime) / 1000.0;
    const std::string key = timeKey(buildIndex, mode);
    if (!prefs_.hasKey(key)) return std::nullopt;
    return prefs_.getInt(key) / 1000.0;
}

std::string BestRuns::lastRunFile() const { return folder_.empty() ? "" : folder_ + "/last.rrr"; }

std::string BestRuns::bestRunFile(int buildIndex, int mode) const {
    if (folder_.empty()) return "";
    return folder_ + "/best_" + std::to_string(buildIndex) + "_" + std::to_string(mode) + ".rrr";
}

BestRuns::Outcome BestRuns::record(std::shared_ptr<const Replay> run, Medal medal, Report report) {
    Outcome out;
    // Read before this run's best file is queued; afterwards the pending lookup would return this
    // very run. The same holds for the splits below.
    out.previousBest = bestTime(run->buildIndex, run->mode);
    if (writesFiles())
        writer_->write(run, lastRunFile(), [report](const std::string& error) {
            if (!error.empty() && report) report(error + " (the last run)");
        });
    if (!run->cleared()) return out;
    std::string readError;
    if (auto best = bestRun(run->buildIndex, run->mode, readError)) out.previousSplits = best->splits;
    const int ms = storedMs(run->clearTime);
    // Compared in whole milliseconds: 41.2034 s becomes 41204, and lround undoes the division by
    // 1000 made in bestTime. An equal time is not a new best.
    if (out.previousBest && ms >= static_cast<int>(std::lround(*out.previousBest * 1000))) return out;
    out.newBest = true;
    // The writer may call this after record has returned, so keys and values are captured by copy.
    // The preferences store is held by reference and must outlive the delivery.
    auto keep = [&prefs = prefs_, time = timeKey(run->buildIndex, run->mode), medalAt = medalKey(run->buildIndex, run->mode),
                 ms, medal] {
        prefs.setInt(time, ms);
        prefs.setInt(medalAt, static_cast<int>(medal));
    };
    if (!writesFiles()) {
        keep();
        return out;
    }
    writer_->write(run, bestRunFile(run->buildIndex, run->mode), [keep, report](const std::string& error) {
        if (error.empty()) keep();
        else if (report) report(error + " (the best run; the best time stays as it was)");
    });
    return out;
}

std::shared_ptr<const Replay> BestRuns::bestRun(int buildIndex, int mode, std::string& error) const {
    if (folder_.empty()) return nullptr;
    const std::string path = bestRunFile(buildIndex, mode);
    if (writer_)
        if (auto run = writer_->pending(path)) return run;
    // A file on disk without a stored time is not taken as a best. This return, like the one for
    // no folder, leaves the error text untouched.
    if (!bestTime(buildIndex, mode) || !std::filesystem::exists(path)) return nullptr;
    auto run = loadReplay(path, error);
    return run ? std::make_shared<const Replay>(std::move(*run)) : nullptr;
}

std::string defaultReplayFolder() {
    return (std::filesystem::path(defaultPrefsPath()).parent_path() / "replays").string();
}

} // namespace rr
