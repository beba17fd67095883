#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/replay/Replay.h"

namespace rr {

class PrefsStore;
class ReplayWriter;

enum class Medal { None, Bronze, Silver, Gold };
// "gold", "silver", "bronze", "" for none.
const char* medalName(Medal medal);

// The clear times a level's medals ask for, in seconds.
struct MedalTimes {
    float gold = 0;
    float silver = 0;
    float bronze = 0;
};
// Where a level sets none: from the level's expert time limit, gold in half of it, silver in
// seven tenths, bronze within it.
MedalTimes defaultMedalTimes(int timeLimitSeconds);
Medal medalFor(double clearTime, const MedalTimes& times);

// The best clear per level and mode: its time in the preferences store (whole milliseconds,
// "replayBestMs_<build>_<mode>"), its run in a replay file beside the last run's. The files are
// written off the frame by a ReplayWriter; a new best's time is stored once its file is whole,
// so the store never names a best run whose file is not there.
class BestRuns {
public:
    // `folder` empty or no `writer`: times are kept at once, files are not written (an
    // in-memory store).
    BestRuns(PrefsStore& prefs, std::string folder, ReplayWriter* writer = nullptr)
        : prefs_(prefs), folder_(std::move(folder)), writer_(writer) {}

    static std::string timeKey(int buildIndex, int mode);
    // The medal the best earned ("replayBestMedal_<build>_<mode>": 0 none to 3 gold), stored
    // with its time.
    static std::string medalKey(int buildIndex, int mode);
    std::optional<double> bestTime(int buildIndex, int mode) const;
    Medal bestMedal(int buildIndex, int mode) const;
    std::string lastRunFile() const;
    std::string bestRunFile(int buildIndex, int mode) const;
    const std::string& folder() const { return folder_; }

    struct Outcome {
        bool newBest = false;
        std::optional<double> previousBest;
        std::vector<float> previousSplits;  // the best run's splits before this one
    };
    // A finished run: written as the last run; a clear faster than the best becomes the best.
    // `report` is told, as the writer delivers, of a file that could not be written (a best
    // whose file was not written keeps the time before it).
    using Report = std::function<void(const std::string& error)>;
    // `medal` is the one the run earned.
    Outcome record(std::shared_ptr<const Replay> run, Medal medal = Medal::None, Report report = {});
    // The best run's replay (one still being written included), when there is one that reads.
    std::shared_ptr<const Replay> bestRun(int buildIndex, int mode, std::string& error) const;

private:
    PrefsStore& prefs_;
    std::string folder_;
    ReplayWriter* writer_;
    bool writesFiles() const { return writer_ && !folder_.empty(); }
};

// The folder replays go in: "$XDG_DATA_HOME/ramprider/replays" (or under ~/.local/share).
std::string defaultReplayFolder();

} // namespace rr
