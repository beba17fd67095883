/*
 * Fills a menu label from the stored best time and medal each time the component is enabled. It
 * only reads the preferences, and the mode stored there selects both the record and the build
 * index.
 */
#include "game/replay/LevelBestTime.h"

#include <fmt/format.h>

#include "engine/core/PrefsStore.h"
#include "engine/core/World.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/Text.h"
#include "game/common/GameModes.h"
#include "game/common/PrefsKeys.h"
#include "game/replay/BestRuns.h"

namespace rr {

void LevelBestTime::describe(TypeInfo<LevelBestTime>& t) {
    t.field("level", &LevelBestTime::level).field("label", &LevelBestTime::label);
}

void LevelBestTime::onEnable() { refresh(); }

void LevelBestTime::refresh() {
    if (!label) return;
    const PrefsStore& prefs = world().prefs();
    const int gameMode = prefs.getInt(keys::kMode);
    // With no folder and no writer, bestTime skips pending runs and reads the preferences alone.
    const BestRuns runs(world().prefs(), "");
    const int build = level + modeBuildOffset(prefs, gameMode);
    const auto best = runs.bestTime(build, gameMode);
    // The medal's name where the best earned one: "Gold 41.20 s".
    std::string medal = medalName(runs.bestMedal(build, gameMode));
    // Raises the first letter by ASCII offset, "gold" to "Gold"; an empty name has no letter to
    // change.
    if (!medal.empty()) medal[0] = static_cast<char>(medal[0] - 'a' + 'A');
    label->text = best ? fmt::format("{} {:.2f} s", medal.empty() ? "Best" : medal, *best) : "";
}

} // namespace rr
