#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Gui.h"

namespace rr {

class World;

// Where the replay bar sits on a screen of any size: along the bottom, a margin from each
// edge, its text sized to the screen's height and shrunk to its width; on a narrow screen the
// keys go on a second line.
struct ReplayBarLayout {
    gui::Rect rect;
    float fontSize = 0;
    bool twoLines = false;
};
ReplayBarLayout layoutReplayBar(Vec2 screen);
// The widest a line of the bar's text is, in characters, and the width of one at a font size
// of 1 (the UI font's figures and letters are narrower than this on average).
inline constexpr int kReplayBarStatusChars = 40;
inline constexpr int kReplayBarKeysChars = 48;
inline constexpr float kReplayBarCharWidth = 0.55f;

// The replay bar along the bottom of the window while a replay plays: where the run is, the
// speed, and the keys (Space pauses, - and + change the speed, Backspace jumps back 5 s).
// When no replay plays it shows, for a few seconds, why the last one asked for was refused.
class ReplayBar : public Behaviour {
public:
    void onGUI() override;

    static constexpr double kNoticeSeconds = 10;
    // Shows `text` in the bar's place for kNoticeSeconds of real time.
    static void notice(World& world, std::string text);
    // The notice showing now, "" when none.
    static std::string noticeShown(World& world);
};

} // namespace rr
