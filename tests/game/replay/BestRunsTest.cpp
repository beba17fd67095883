// Best times, splits and medals: what the level-clear panel shows after each clear, and what
// the store and the replay folder keep.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/prefs/MemoryPrefsStore.h"
#include "game/replay/BestRuns.h"
#include "game/replay/LevelClearRecords.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplayWriter.h"

namespace rr {
namespace {

// These tests record made-up clears through BestRuns and check what it returns, what the prefs
// hold and what lands in the replay folder. A recorded run goes from BestRuns to the ReplayWriter,
// and the stored time and medal move only once the writer has been finished and its result is
// known. Between those two moments BestRuns already compares against the run still being written.
// The last tests leave the store aside and check the medal limits and the panel's texts on plain
// values. The ten frames of a made-up run have nothing to do with its clear time, which is simply
// set.
Replay clear(double seconds, std::vector<float> splits = {}) {
    Replay r;
    r.buildIndex = 2;
    r.mode = 0;
    r.frames.resize(10, ReplayFrame{1.0f / 60, {}, {}, {}, {}});
    r.clearFrame = 10;
    r.clearTime = seconds;
    r.splits = std::move(splits);
    return r;
}

// The order of the members matters: best is built from prefs, dir and writer, so they must be
// declared before it, and they then outlive it. The process id in the folder name keeps test
// processes running side by side apart.
struct BestRunsFixture : ::testing::Test {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("rr_best_" + std::to_string(::getpid()));
    MemoryPrefsStore prefs;
    ReplayWriter writer;
    BestRuns best{prefs, dir.string(), &writer};
    std::vector<std::string> reported;
    // Finishing the writer before returning settles everything: the file is written, the store is
    // updated and errors are in reported. Tests that need the moment before that call best.record
    // themselves.
    BestRuns::Outcome record(Replay run, Medal medal = Medal::None) {
        auto outcome = best.record(std::make_shared<const Replay>(std::move(run)), medal,
                                   [this](const std::string& e) { reported.push_back(e); });
        writer.finish();
        return outcome;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(BestRunsFixture, OnlyAFasterClearReplacesTheBestAndItsReplay) {
    std::string error;
    auto first = record(clear(40.0, {10, 20}));
    EXPECT_TRUE(first.newBest);
    EXPECT_FALSE(first.previousBest);
    EXPECT_EQ(best.bestTime(2, 0), 40.0);
    EXPECT_EQ(prefs.getInt("replayBestMs_2_0"), 40000);

    // The first split beats the old one, 9 against 10, but only the clear time decides: 41.5 is
    // slower than 40.0. The outcome hands back the best run's time and splits, for the panel to
    // compare with.
    auto slower = record(clear(41.5, {9, 22}));
    EXPECT_FALSE(slower.newBest);
    EXPECT_EQ(slower.previousBest, 40.0);
    EXPECT_EQ(slower.previousSplits, (std::vector<float>{10, 20}));
    EXPECT_EQ(best.bestTime(2, 0), 40.0);

    // 38.2501 s is 38250.1 ms, stored as 38251. The replay keeps the exact time, so the run read
    // back still says 38.2501.
    auto faster = record(clear(38.2501, {9.5f, 19}));
    EXPECT_TRUE(faster.newBest);
    EXPECT_EQ(prefs.getInt("replayBestMs_2_0"), 38251);  // rounded up: never faster than the run
    auto stored = best.bestRun(2, 0, error);
    ASSERT_TRUE(stored) << error;
    EXPECT_EQ(stored->clearTime, 38.2501);
    EXPECT_TRUE(error.empty()) << error;
    // Another mode keeps its own.
    EXPECT_FALSE(best.bestTime(2, 1));

    // A run that never cleared has the time -1, which is below every best, so it must not be
    // judged by its time alone. It is still kept as the last run.
    Replay failed = clear(0);
    failed.clearFrame = 0;
    failed.clearTime = -1;
    EXPECT_FALSE(record(failed).newBest);
    auto last = loadReplay(best.lastRunFile(), error);
    ASSERT_TRUE(last) << error;
    EXPECT_FALSE(last->cleared());
    EXPECT_TRUE(reported.empty());
}

TEST_F(BestRunsFixture, TheStoreNamesANewBestOnlyOnceItsFileIsWhole) {
    record(clear(40.0, {10}), Medal::Bronze);
    EXPECT_EQ(best.bestMedal(2, 0), Medal::Bronze);
    // Asked for, not yet written: the store keeps the old time; the run being written already
    // counts as the best, so a second clear before the writer is done compares against it.
    const auto outcome = best.record(std::make_shared<const Replay>(clear(30.0, {8})), Medal::Silver);
    EXPECT_TRUE(outcome.newBest);
    EXPECT_EQ(prefs.getInt("replayBestMs_2_0"), 40000);
    EXPECT_EQ(best.bestMedal(2, 0), Medal::Bronze);
    EXPECT_EQ(best.bestTime(2, 0), 30.0);
    // 35.0 beats the stored 40.0 but not the pending 30.0, so this shows which of the two is
    // compared.
    EXPECT_FALSE(best.record(std::make_shared<const Replay>(clear(35.0))).newBest);
    std::string error;
    EXPECT_EQ(best.bestRun(2, 0, error)->clearTime, 30.0);
    // The writer tells of its results only when asked, so the checks above hold even if its thread
    // was already done. Here the new time and medal reach the store together.
    writer.finish();
    EXPECT_EQ(prefs.getInt("replayBestMs_2_0"), 30000);
    EXPECT_EQ(best.bestMedal(2, 0), Medal::Silver);
    auto file = loadReplay(best.bestRunFile(2, 0), error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->clearTime, 30.0);
}

TEST_F(BestRunsFixture, ABestWhoseFileCannotBeWrittenKeepsTheTimeBeforeIt) {
    record(clear(40.0), Medal::Bronze);
    // The best file's place taken by a folder: the rename over it fails.
    std::filesystem::remove(best.bestRunFile(2, 0));
    // The child folder keeps the one in the way from being empty, so a plain remove could not
    // clear it either.
    std::filesystem::create_directories(std::filesystem::path(best.bestRunFile(2, 0)) / "x");
    // The outcome is given before the write is tried, so it still says new best; the failure shows
    // only in the store and in the report.
    EXPECT_TRUE(record(clear(30.0), Medal::Gold).newBest);
    EXPECT_EQ(prefs.getInt("replayBestMs_2_0"), 40000);
    EXPECT_EQ(best.bestMedal(2, 0), Medal::Bronze);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("cannot write the replay " + best.bestRunFile(2, 0)), std::string::npos) << reported[0];
    EXPECT_NE(reported[0].find("the best time stays as it was"), std::string::npos) << reported[0];
    // Nothing half-written is left beside it.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_NE(e.path().extension(), ".part") << e.path();
}

TEST(Medals, TheTimeEarnsTheBestMedalWhoseTargetItMeets) {
    // Gold is half of the 120 s given, silver 70 percent of it (84) and bronze all of it.
    const MedalTimes t = defaultMedalTimes(120);
    EXPECT_EQ(t.gold, 60);
    EXPECT_EQ(t.silver, 84);
    EXPECT_EQ(t.bronze, 120);
    struct Case {
        double time;
        Medal medal;
    };
    // Each target counts as met when hit exactly: 60 is gold and 60.01 already silver. The -1 of a
    // run without a clear earns nothing, although it is below the gold target.
    for (const Case& c : std::vector<Case>{{30, Medal::Gold}, {60, Medal::Gold}, {60.01, Medal::Silver}, {84, Medal::Silver},
                                           {119.9, Medal::Bronze}, {120.5, Medal::None}, {-1, Medal::None}})
        EXPECT_EQ(medalFor(c.time, t), c.medal) << c.time;
}

TEST(LevelClearTexts, TimeBestSplitsAndMedalAgainstTheBestRun) {
    const MedalTimes t{20, 30, 40};
    BestRuns::Outcome firstEver;
    firstEver.newBest = true;
    ClearTexts a = clearTexts(clear(25.5, {10.25f}), firstEver, t);
    EXPECT_EQ(a.time, "Time: 25.50 s");
    EXPECT_EQ(a.best, "New best: 25.50 s");
    EXPECT_EQ(a.splits, "Splits: 10.25 s");
    EXPECT_EQ(a.medal, "Medal: silver");

    // 10.0 against 10.5 gives -0.50 and 20.75 against 20.0 gives +0.75: a minus sign means faster
    // than the best run at that split.
    BestRuns::Outcome beaten{true, 26.0, {10.5f, 20.0f}};
    ClearTexts b = clearTexts(clear(19.0, {10.0f, 20.75f}), beaten, t);
    EXPECT_EQ(b.best, "New best: 19.00 s (was 26.00 s)");
    EXPECT_EQ(b.splits, "Splits: 10.00 s (-0.50), 20.75 s (+0.75)");
    EXPECT_EQ(b.medal, "Medal: gold");

    // When the best stands, the panel shows the earlier 19.00 and not this run's 45.00. Without
    // splits the text is empty, with no heading left over, and a missed bronze names its target.
    BestRuns::Outcome slower{false, 19.0, {}};
    ClearTexts c = clearTexts(clear(45.0), slower, t);
    EXPECT_EQ(c.best, "Best: 19.00 s");
    EXPECT_EQ(c.splits, "");
    EXPECT_EQ(c.medal, "No medal (bronze in 40 s)");
}

} // namespace
} // namespace rr
