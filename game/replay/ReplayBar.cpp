#include "game/replay/ReplayBar.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/ui/Gui.h"
#include "game/replay/ReplayControls.h"
#include "game/replay/ReplayPlayer.h"

namespace rr {

void ReplayBar::onGUI() {
    World& w = world();
    const ReplayPlayer* player = w.module<ReplayPlayer>();
    if (!player || !player->active()) return;
    const ReplayControls& c = ReplayControls::of(w);
    const Replay& r = player->replay();
    double at = 0, total = 0;
    for (size_t i = 0; i < r.frames.size(); ++i) {
        total += r.frames[i].delta;
        if (static_cast<int>(i) < player->frame()) at = total;
    }
    const std::string text = fmt::format("Replay  {}  {}x   {:.1f} / {:.1f} s      Space: pause   - +: speed   Backspace: back 5 s",
                                         c.paused() ? "paused" : "playing", c.speed(), at, total);
    gui::box({20, 660, 1000, 40}, text, [] {
        gui::Style s = gui::boxStyle();
        s.fontSize = 18;
        s.alignment = TextAnchor::MiddleLeft;
        return s;
    }());
}

} // namespace rr
