#pragma once
// Which game modes the progress so far opens, by the option code of the mode selection screen:
// 1 career (always), 2 superhero, 3 flying, 4 infinite, 5 portrait, 6 expert. Each gated mode
// opens once a progress key is strictly above its threshold.

namespace rr {

class PrefsStore;

namespace modeOption {
inline constexpr int kCareer = 1;
inline constexpr int kSuperhero = 2;
inline constexpr int kFlying = 3;
inline constexpr int kInfinite = 4;
inline constexpr int kPortrait = 5;
inline constexpr int kExpert = 6;
} // namespace modeOption

// Whether the mode behind `option` may be played now; false for codes that name no mode.
bool modeOpen(const PrefsStore& prefs, int option);

} // namespace rr
