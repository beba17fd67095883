// The level controller's head-up labels: what each figure is, the crash and star counts, the
// reason on the game-over panel, and the volumes overlay of the pause panel.
#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilders.h"
#include "game/hud/HudWidgets.h"
#include "game/hud/VolumeSettings.h"
#include "game/hud/VolumesOverlay.h"
#include "game/play/GameControllerScript.h"
#include "game/play/StarCollector.h"
#include "kit/bike/RiderAnimation.h"

namespace rr {

namespace {

constexpr Color kLabelColor{0.8f, 0.85f, 0.95f, 1};

ui::RectTransform* rectOf(const Ref<ui::Text>& t) { return t ? t->gameObject().getComponent<ui::RectTransform>() : nullptr; }

// A small label on `figure`'s object, on the side `anchor` of it (pivot on the far side).
void label(const Ref<ui::Text>& figure, const char* name, const std::string& text, Vec2 anchor, Vec2 pivot, Vec2 pos,
           Vec2 size, TextAnchor align) {
    if (!figure || hud::childNamed(figure->gameObject(), name)) return;
    ui::Text& l = ui::addText(figure->gameObject(), name, anchor, pos, size, text, 18, align);
    l.color = kLabelColor;
    l.gameObject().getComponent<ui::RectTransform>()->pivot = pivot;
}

// Moves a figure of the bottom-right gauge cluster, keeping its anchors.
void place(ui::RectTransform* rt, Vec2 pos, Vec2 size) {
    if (!rt) return;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
}

} // namespace

void GameControllerScript::buildHudLabels() {
    // Left column: the figure moves right to make room for its name before it.
    for (auto [figure, name] : {std::pair{gameScoreDisplay, "CASH"}, std::pair{coinsText, "COINS"}}) {
        ui::RectTransform* rt = rectOf(figure);
        if (!rt || hud::childNamed(figure->gameObject(), "Label")) continue;
        rt->anchoredPosition.x += 100;
        label(figure, "Label", name, {0, 0.5f}, {1, 0.5f}, {-8, 0}, {100, 30}, TextAnchor::MiddleRight);
    }
    label(gameTime, "Label", "TIME", {0.5f, 1}, {0.5f, 1}, {0, 14}, {200, 20}, TextAnchor::MiddleCenter);

    // The gauge cluster sits above the on-screen riding buttons of the bottom-right corner:
    // speed with its unit, the gear beside it with its name, the tachometer needle to the left.
    if (speed && rectOf(speed)) {
        ui::RectTransform* rt = rectOf(speed);
        if (rt->anchorMin == Vec2(1, 0) && rt->anchorMax == Vec2(1, 0)) {
            place(rt, {-40, 200}, {150, 50});
            place(rectOf(gear), {-200, 200}, {80, 50});
            if (needle)
                if (auto* n = needle->gameObject().getComponent<ui::RectTransform>()) {
                    n->pivot = {0.5f, 0};
                    n->anchoredPosition = {-330, 225};
                }
        }
        label(speed, "Unit", "km/h", {0.5f, 0}, {0.5f, 1}, {0, 2}, {150, 22}, TextAnchor::MiddleCenter);
        label(gear, "Label", "GEAR", {0.5f, 0}, {0.5f, 1}, {0, 2}, {80, 22}, TextAnchor::MiddleCenter);
    }

    // Counts the level keeps that no scene text shows: crashes against the allowance, stars.
    if (gameplayDialogue && !crashesText_) {
        crashesText_ = Ref<ui::Text>(&ui::addText(*gameplayDialogue, "CrashesText", {0, 1}, {20, -134}, {300, 30}, "",
                                                    22, TextAnchor::MiddleLeft));
        if (auto* stars = world().findObjectOfType<starCollectorManager>()) {
            if (ui::RectTransform* rt = rectOf(stars->starsCount)) {
                // The level's own star figure goes under the crash count, with its name before it.
                rt->setAnchors({0, 1}, {0, 1});
                rt->pivot = {0, 1};
                // The figure counts what was collected; the total stands beside it ("3 / 5").
                rt->anchoredPosition = {120, -166};
                rt->sizeDelta = {40, 30};
                stars->starsCount->alignment = TextAnchor::MiddleRight;
                stars->starsCount->text = std::to_string(stars->collected());
                label(stars->starsCount, "Label", "STARS", {0, 0.5f}, {1, 0.5f}, {-8, 0}, {100, 30},
                      TextAnchor::MiddleRight);
                starsText_ = Ref<ui::Text>(&ui::addText(stars->starsCount->gameObject(), "Total", {1, 0.5f}, {6, 0},
                                                          {120, 30}, "", 22, TextAnchor::MiddleLeft));
                starsText_->gameObject().getComponent<ui::RectTransform>()->pivot = {0, 0.5f};
            } else {
                starsText_ = Ref<ui::Text>(&ui::addText(*gameplayDialogue, "StarsText", {0, 1}, {20, -166}, {300, 30},
                                                          "", 22, TextAnchor::MiddleLeft));
            }
        }
    }
    if (gameOverDialogue && !gameOverReasonText_) {
        gameOverReasonText_ = Ref<ui::Text>(&ui::addText(*gameOverDialogue, "GameOverReason", {0.5f, 0.5f}, {0, -150},
                                                           {800, 44}, "", 32, TextAnchor::MiddleCenter));
        gameOverReasonText_->color = Color{1, 0.75f, 0.6f, 1};
    }
    if (pauseDialogue && !hud::childNamed(*pauseDialogue, "VolumeButton"))
        hud::makeButton(*pauseDialogue, "VolumeButton", {0.5f, 0.5f}, {0, -290}, {300, 80}, "Volume")
            .addListener([this] { openSettings(); });
    volume::applyStored(world());
}

void GameControllerScript::refreshHudLabels() {
    World& w = world();
    if (crashesText_)
        crashesText_->text = fmt::format("CRASHES {}/{}", w.classWide<RiderAnimation::Shared>().crashCount, crashesThreshold_);
    if (starsText_)
        if (const auto* stars = w.findObjectOfType<starCollectorManager>()) {
            const int total = stars->collected() + stars->totalStars;
            starsText_->text = stars->starsCount ? fmt::format("/ {}", total)
                                                 : fmt::format("STARS {}/{}", stars->collected(), total);
        }
}

void GameControllerScript::openSettings() {
    if (settings_ || currentState != GameState::isPause) return;
    settings_ = Ref<GameObject>(&VolumesOverlay::open(world(), [this] { closeSettings(); }).gameObject());
}

void GameControllerScript::closeSettings() {
    if (!settings_) return;
    world().destroy(*settings_);
    settings_.reset();
}

bool GameControllerScript::settingsOpen() const { return static_cast<bool>(settings_); }

} // namespace rr
