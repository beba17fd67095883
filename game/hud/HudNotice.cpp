#include "game/hud/HudNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilders.h"
#include "engine/ui/UiModule.h"
#include "game/hud/HudWidgets.h"

namespace rr {

namespace {
// The level HUD's canvas on a screen taller than wide; the notice lays out in the same units.
constexpr Vec2 kTallReference{1040, 1850};
// On a wide screen the line sits under the clock, between the figures at the top left (money,
// life bar, counters; out to x 380) and the right-hand column (the endless track's reset
// chances from 350 in from the right edge), and above the panels' titles. A tall screen is too
// narrow for that gap, so there the line runs under the top-left figures (down to y 180),
// still far above the panels' titles in the middle of the tall screen.
constexpr Vec2 kWidePos{0, -76}, kWideSize{520, 60};
constexpr Vec2 kTallPos{0, -190}, kTallSize{900, 60};
} // namespace

void HudNotice::show(World& world, const std::string& text, float seconds) {
    HudNotice* notice = world.findObjectOfType<HudNotice>();
    if (!notice) notice = hud::makeCanvas(world, "Notice", 200).addComponent<HudNotice>();
    notice->build();
    notice->place();
    notice->text_->text = text;
    notice->box_->setActive(true);
    notice->left_ = seconds;
}

std::string HudNotice::shown(World& world) {
    const HudNotice* notice = world.findObjectOfType<HudNotice>();
    return notice && notice->box_ && notice->box_->activeInHierarchy() ? notice->text_->text : std::string();
}

void HudNotice::build() {
    if (box_) return;
    if (auto* scaler = gameObject().getComponent<ui::CanvasScaler>()) scaler->tallReferenceResolution = kTallReference;
    GameObject& box = ui::addRect(gameObject(), "NoticeBox", {0.5f, 1}, kWidePos, kWideSize);
    box.addComponent<ui::Image>()->color = Color{0, 0, 0, 0.65f};
    box.getComponent<ui::Image>()->raycastTarget = false;
    ui::Text& text = ui::addText(box, "NoticeText", {0, 0}, {0, 0}, {0, 0}, "", 34, TextAnchor::MiddleCenter);
    auto* textRect = text.gameObject().getComponent<ui::RectTransform>();
    textRect->setAnchors({0, 0}, {1, 1});
    textRect->sizeDelta = {-20, 0};
    // A long line shrinks to fit the box rather than spilling over the figures beside it.
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 18;
    text.resizeTextMaxSize = 34;
    text_ = Ref<ui::Text>(&text);
    box_ = Ref<GameObject>(&box);
}

void HudNotice::place() {
    const UiModule* ui = world().module<UiModule>();
    const Vec2 screen = ui ? ui->screenSize() : Vec2(0);
    const bool tall = screen.y > screen.x;
    auto* rect = box_->getComponent<ui::RectTransform>();
    rect->anchoredPosition = tall ? kTallPos : kWidePos;
    rect->sizeDelta = tall ? kTallSize : kWideSize;
}

void HudNotice::update() {
    if (!box_ || !box_->activeSelf()) return;
    place();  // the window may have turned since the line was shown
    left_ -= world().time().unscaledDeltaTime;
    if (left_ <= 0) box_->setActive(false);
}

} // namespace rr
