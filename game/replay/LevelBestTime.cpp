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
    const auto best = BestRuns(world().prefs(), "").bestTime(level + modeBuildOffset(prefs, gameMode), gameMode);
    label->text = best ? fmt::format("Best {:.2f} s", *best) : "";
}

} // namespace rr
