#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/replay/BestRuns.h"

namespace rr {

template <class T>
class TypeInfo;
namespace ui {
class Text;
}

// The texts the level-clear panel shows about a clear, against the best run before it.
struct ClearTexts {
    std::string time;    // "Time: 41.52 s"
    std::string best;    // "Best: 40.10 s" or "New best: 41.52 s (was 43.00 s)"
    std::string splits;  // "Splits: 12.30 s (-0.42), 25.10 s (+1.05)", "" without checkpoints
    std::string medal;   // "Medal: gold", "No medal (bronze in 90 s)"
};
ClearTexts clearTexts(const Replay& run, const BestRuns::Outcome& outcome, const MedalTimes& medals);

// On the level-clear panel: shows the clear time, the best time, the splits at the checkpoints
// against the best run's and the medal the time earned. A scene may set the medal times; any
// left at 0 come from the level's expert time limit. Its "PlayLastRun" operation (the panel's
// replay button) plays the run again.
class LevelClearRecords : public Behaviour {
public:
    static void describe(TypeInfo<LevelClearRecords>& t);

    Ref<ui::Text> timeText, bestText, splitsText, medalText;
    float goldTime = 0, silverTime = 0, bronzeTime = 0;

    // The medal times in force on level `buildIndex`, and where a level has no panel.
    MedalTimes medalTimes(int buildIndex) const;
    static MedalTimes defaultMedalTimes(int buildIndex);
    void show(const Replay& run, const BestRuns::Outcome& outcome);
    void PlayLastRun();
};

} // namespace rr
