/*
 * Shows a cleared run's time, best, splits and medal on the level-clear screen, and can start a
 * replay of the last run. The wording is built by clearTexts from plain values, apart from the
 * component, which only resolves the medal limits and copies the results into whichever labels are
 * set.
 */
#include "game/replay/LevelClearRecords.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/Text.h"
#include "game/play/GameControllerScript.h"
#include "game/replay/ReplayControls.h"
#include "game/replay/ReplayRestart.h"
#include "game/replay/ReplaySetup.h"

namespace rr {

namespace {

std::string seconds(double s) { return fmt::format("{:.2f} s", s); }

} // namespace

ClearTexts clearTexts(const Replay& run, const BestRuns::Outcome& outcome, const MedalTimes& medals) {
    ClearTexts t;
    t.time = "Time: " + seconds(run.clearTime);
    // A first clear of 41.2 s reads "New best: 41.20 s"; beating 43 s adds "(was 43.00 s)"; a run
    // no faster than the best shows the best instead.
    if (!outcome.previousBest) t.best = "New best: " + seconds(run.clearTime);
    else if (outcome.newBest) t.best = "New best: " + seconds(run.clearTime) + " (was " + seconds(*outcome.previousBest) + ")";
    else t.best = "Best: " + seconds(*outcome.previousBest);
    for (size_t i = 0; i < run.splits.size(); ++i) {
        t.splits += i == 0 ? "Splits: " : ", ";
        t.splits += seconds(run.splits[i]);
        // The earlier best may have fewer splits, or none, so a difference is added only where it
        // has one. 12.5 s against 13.1 s reads "12.50 s (-0.60)"; minus means faster.
        if (i < outcome.previousSplits.size())
            t.splits += fmt::format(" ({:+.2f})", static_cast<double>(run.splits[i] - outcome.previousSplits[i]));
    }
    const Medal m = medalFor(run.clearTime, medals);
    t.medal = m == Medal::None ? fmt::format("No medal (bronze in {:.0f} s)", static_cast<double>(medals.bronze))
                               : std::string("Medal: ") + medalName(m);
    return t;
}

void LevelClearRecords::describe(TypeInfo<LevelClearRecords>& t) {
    using L = LevelClearRecords;
    t.field("timeText", &L::timeText)
        .field("bestText", &L::bestText)
        .field("splitsText", &L::splitsText)
        .field("medalText", &L::medalText)
        .field("goldTime", &L::goldTime)
        .field("silverTime", &L::silverTime)
        .field("bronzeTime", &L::bronzeTime);
    t.method("PlayLastRun", &L::PlayLastRun);
}

MedalTimes LevelClearRecords::defaultMedalTimes(int buildIndex) {
    const auto& limits = GameControllerScript::kGameTimer;
    // An index outside the table takes the last entry's limit, so there are medal times for any
    // build index.
    const int limit = buildIndex >= 0 && buildIndex < static_cast<int>(limits.size())
                          ? limits[static_cast<size_t>(buildIndex)]
                          : limits.back();
    return rr::defaultMedalTimes(limit);
}

MedalTimes LevelClearRecords::medalTimes(int buildIndex) const {
    MedalTimes m = defaultMedalTimes(buildIndex);
    // Each limit is replaced on its own, and zero or less keeps the default. With a 60 s limit and
    // only goldTime set to 25, the result is 25, about 42 and 60.
    if (goldTime > 0) m.gold = goldTime;
    if (silverTime > 0) m.silver = silverTime;
    if (bronzeTime > 0) m.bronze = bronzeTime;
    return m;
}

void LevelClearRecords::show(const Replay& run, const BestRuns::Outcome& outcome) {
    // The limits follow the build index recorded in the run, not that of the scene now loaded.
    const ClearTexts t = clearTexts(run, outcome, medalTimes(run.buildIndex));
    if (timeText) timeText->text = t.time;
    if (bestText) bestText->text = t.best;
    if (splitsText) splitsText->text = t.splits;
    if (medalText) medalText->text = t.medal;
}

void LevelClearRecords::PlayLastRun() {
    const LastRun& last = lastRun(world());
    // Without a recorded run this leaves the replay controls as they are and requests nothing.
    if (!last.replay) return;
    ReplayControls::of(world()).reset();
    requestReplay(world(), *last.replay);
}

} // namespace rr
