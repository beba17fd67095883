#pragma once
// Game mode numbers (stored under "mode"), scene build indices and the rule by which the
// open-level counts grow.

namespace rr {

class PrefsStore;

namespace mode {
inline constexpr int kCareer = 0;
inline constexpr int kExpert = 1;
inline constexpr int kFlying = 2;
inline constexpr int kSuperhero = 3;
inline constexpr int kPortrait = 4;
} // namespace mode

namespace scene {
inline constexpr int kBoot = 0;
inline constexpr int kMainMenu = 42;       // devices with more than 1024 MB
inline constexpr int kMainMenuLight = 43;  // 1024 MB or less
inline constexpr int kMenuMemoryThresholdMB = 1024;
} // namespace scene

// The build index a level's number within its mode is counted from: 0 for career and expert,
// NC for superhero, NC + NS for flying (from the stored totals); 0 for any other mode.
int modeBuildOffset(const PrefsStore& prefs, int gameMode);
// The same from given totals (the main menu's own counts).
int modeBuildOffset(int gameMode, int careerTotalLevels, int superHeroTotalLevels);

// Raises the open-level count of the stored mode after the level at `buildIndex` was cleared
// or skipped. Never lowers a count.
void recordLevelProgress(PrefsStore& prefs, int buildIndex);

} // namespace rr
