#include "game/replay/ReplayBar.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/UiModule.h"
#include "game/replay/ReplayControls.h"
#include "game/replay/ReplayPlayer.h"

namespace rr {

namespace {

// Class-wide: the refusal the bar shows, and until when (the world's real time).
struct ReplayNotice {
    std::string text;
    double until = 0;
};

// The text stands this far in from the bar's left edge, and as much is kept free at its right.
constexpr float kTextInset = 12;

// A dark (or, for a notice, red) box with its text inset from the left edge.
void drawBar(const gui::Rect& r, std::string_view text, float fontSize, Color background) {
    gui::Style s = gui::boxStyle();
    s.fontSize = fontSize;
    s.alignment = TextAnchor::MiddleLeft;
    s.background = background;
    gui::box(r, "", s);
    s.background = {0, 0, 0, 0};
    gui::label({r.x + kTextInset, r.y, r.width - 2 * kTextInset, r.height}, text, s);
}

} // namespace

ReplayBarLayout layoutReplayBar(Vec2 screen) {
    ReplayBarLayout l;
    const float margin = std::clamp(std::min(screen.x, screen.y) * 0.02f, 6.0f, 24.0f);
    const float width = std::max(screen.x - 2 * margin, 1.0f);
    const float room = width - 2 * kTextInset;
    auto fits = [&](int chars, float size) { return static_cast<float>(chars) * kReplayBarCharWidth * size <= room; };
    // 18 px on a 720-pixel-high window, in proportion elsewhere, never unreadably small.
    l.fontSize = std::clamp(screen.y * 0.025f, 13.0f, 30.0f);
    l.twoLines = !fits(kReplayBarStatusChars + kReplayBarKeysChars, l.fontSize);
    const int widest = l.twoLines ? std::max(kReplayBarStatusChars, kReplayBarKeysChars)
                                  : kReplayBarStatusChars + kReplayBarKeysChars;
    if (!fits(widest, l.fontSize)) l.fontSize = std::max(room / (static_cast<float>(widest) * kReplayBarCharWidth), 8.0f);
    const float height = l.fontSize * (l.twoLines ? 2.6f : 2.2f);
    l.rect = {margin, std::max(screen.y - margin - height, 0.0f), width, height};
    return l;
}

void ReplayBar::notice(World& world, std::string text) {
    ReplayNotice& n = world.classWide<ReplayNotice>();
    n.text = std::move(text);
    n.until = world.time().unscaledTime + kNoticeSeconds;
}

std::string ReplayBar::noticeShown(World& world) {
    const ReplayNotice& n = world.classWide<ReplayNotice>();
    return world.time().unscaledTime < n.until ? n.text : "";
}

void ReplayBar::onGUI() {
    World& w = world();
    const UiModule* ui = w.module<UiModule>();
    if (!ui) return;
    const ReplayBarLayout l = layoutReplayBar(ui->screenSize());
    const ReplayPlayer* player = w.module<ReplayPlayer>();
    if (!player || !player->active()) {
        const std::string shown = noticeShown(w);
        if (shown.empty()) return;
        // A refusal is longer than the bar's text: it wraps, and the box grows upwards to hold it.
        gui::Rect r = l.rect;
        r.height = l.fontSize * 4.5f;
        r.y = std::max(l.rect.y + l.rect.height - r.height, 0.0f);
        drawBar(r, shown, l.fontSize, {0.45f, 0.05f, 0.05f, 0.85f});
        return;
    }
    const ReplayControls& c = ReplayControls::of(w);
    const Replay& r = player->replay();
    double at = 0, total = 0;
    for (size_t i = 0; i < r.frames.size(); ++i) {
        total += r.frames[i].delta;
        if (static_cast<int>(i) < player->frame()) at = total;
    }
    const std::string status = fmt::format("Replay  {}  {}x   {:.1f} / {:.1f} s", c.paused() ? "paused" : "playing",
                                           c.speed(), at, total);
    const char* keys = "Space: pause   - +: speed   Backspace: back 5 s";
    const std::string text = status + (l.twoLines ? "\n" : "      ") + keys;
    drawBar(l.rect, text, l.fontSize, gui::boxStyle().background);
}

} // namespace rr
