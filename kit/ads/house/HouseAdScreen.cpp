/*
 * Draws house ads as UI objects on one canvas of its own and passes the player's actions back to
 * the ad objects. Banners are polled: addBanner creates a hidden card and syncBanners shows, hides
 * or removes it each frame to match its HouseBanner. Full-screen ads are event driven: present
 * builds the cover and holds the ad in fullScreen_, update runs the reward countdown, and
 * closeFullScreen takes everything down. Banners are held weakly, the full-screen ad strongly
 * until it closes.
 */
#include "kit/ads/house/HouseAdScreen.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilders.h"
#include "engine/ui/UiModule.h"
#include "kit/ads/house/HouseAdService.h"
#include "kit/ads/house/HouseAds.h"

namespace rr::ads {

namespace {

// Above every canvas a scene may bring.
constexpr int kAdSortingOrder = 1000;
const Color kBannerColour{0.98f, 0.78f, 0.18f, 1};
const Color kCardColour{0.10f, 0.16f, 0.30f, 1};

// The anchor is a fraction of the parent with y pointing up, so Top is {0.5, 1} and BottomLeft is
// {0, 0}.
Vec2 anchorOf(AdPosition p) {
    switch (p) {
    case AdPosition::Top: return {0.5f, 1};
    case AdPosition::Bottom: return {0.5f, 0};
    case AdPosition::TopLeft: return {0, 1};
    case AdPosition::TopRight: return {1, 1};
    case AdPosition::BottomLeft: return {0, 0};
    case AdPosition::BottomRight: return {1, 0};
    case AdPosition::Center: return {0.5f, 0.5f};
    }
    return {0.5f, 0.5f};
}

ui::Text& textAt(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, const std::string& text,
                 int fontSize, Color colour = {1, 1, 1, 1}) {
    ui::Text& t = ui::addText(parent, name, anchor, pos, size, text, fontSize);
    t.color = colour;
    return t;
}

ui::Button& shapeButton(GameObject& o, Color colour, float corner) {
    auto* image = o.addComponent<ui::Image>();
    image->color = colour;
    image->sprite = ui::ImageShape::Rounded;
    image->cornerRadius = corner;
    return *o.addComponent<ui::Button>();
}

const char* tagOf(FullScreenKind k) {
    switch (k) {
    case FullScreenKind::Interstitial: return "Ad";
    case FullScreenKind::Rewarded: return "Rewarded ad";
    case FullScreenKind::AppOpen: return "Welcome back";
    }
    return "Ad";
}

} // namespace

// Created on first use, and again if the reference has become empty.
GameObject& HouseAdScreen::canvas() {
    if (!canvas_) {
        GameObject& o = world().createObject("HouseAdCanvas", &transform());
        o.addComponent<ui::RectTransform>();
        o.addComponent<ui::Canvas>()->sortingOrder = kAdSortingOrder;
        // One service unit to a screen pixel, as the sizes of the formats are given.
        o.addComponent<ui::CanvasScaler>()->uiScaleMode = ui::ScaleMode::ConstantPixelSize;
        canvas_ = Ref<GameObject>(&o);
    }
    return *canvas_;
}

void HouseAdScreen::addBanner(std::weak_ptr<HouseBanner> banner) {
    auto b = banner.lock();
    if (!b) return;
    const Vec2 anchor = anchorOf(b->position());
    const Vec2 size{static_cast<float>(b->size().width), static_cast<float>(b->size().height)};
    GameObject& o = ui::addRect(canvas(), "HouseAdBanner", anchor, {0, 0}, size);
    // The listener captures the weak pointer, so the card on screen does not keep the banner
    // alive.
    shapeButton(o, kBannerColour, 6).addListener([banner] {
        if (auto alive = banner.lock()) alive->clickedByPlayer();
    });
    // The text is inset from the card: a 320 by 50 banner leaves 308 by 42 for it.
    textAt(o, "HouseAdBannerText", {0.5f, 0.5f}, {0, 0}, size - Vec2{12, 8}, "", 18, {0.1f, 0.1f, 0.1f, 1})
        .resizeTextForBestFit = true;
    // Starts hidden and without text; syncBanners fills it in when the banner first shows.
    o.setActive(false);
    banners_.push_back({std::move(banner), Ref<GameObject>(&o)});
}

void HouseAdScreen::syncBanners() {
    for (auto& card : banners_) {
        auto b = card.banner.lock();
        // A banner that was released or destroyed takes its card with it. The emptied reference
        // marks the entry for removal after the loop, as erasing here would upset the iteration.
        if (!b || b->destroyed()) {
            if (card.object) world().destroy(*card.object);
            card.object.reset();
            continue;
        }
        if (!card.object) continue;
        const bool show = b->showing();
        // The text is read only as the card goes from hidden to shown, so a changed ad appears at
        // the next such switch.
        if (show && !card.object->activeSelf()) {
            const HouseAdCard c = b->card();
            if (auto* t = card.object->getComponentInChildren<ui::Text>(true))
                t->text = b->size().height > 100 ? c.title + "\n\n" + c.body : c.title;
        }
        card.object->setActive(show);
    }
    std::erase_if(banners_, [](const BannerCard& c) { return !c.object; });
}

// Shows one ad at a time: while another is up it returns false and leaves that one untouched.
bool HouseAdScreen::present(std::shared_ptr<HouseFullScreenView> ad) {
    if (fullScreen_) return false;
    const HouseAdCard& card = ad->card();
    GameObject& root = canvas();
    GameObject& cover = world().createObject("HouseAdFullScreen", &root.transform());
    auto* rt = cover.addComponent<ui::RectTransform>();
    // Anchors at opposite corners with a zero sizeDelta stretch the cover over the whole canvas.
    rt->setAnchors({0, 0}, {1, 1});
    rt->sizeDelta = {0, 0};
    // The cover catches every click, so nothing beneath takes one while the ad shows.
    cover.addComponent<ui::Image>()->color = Color{0.02f, 0.03f, 0.06f, 0.94f};

    GameObject& panel = ui::addRect(cover, "HouseAdCard", {0.5f, 0.5f}, {0, 0}, {760, 420});
    // The panel's listener holds the ad weakly; fullScreen_ is what keeps it alive while it shows.
    std::weak_ptr<HouseFullScreenView> weak = ad;
    shapeButton(panel, kCardColour, 24).addListener([weak] {
        if (auto alive = weak.lock()) alive->clickedByPlayer();
    });
    textAt(panel, "HouseAdTag", {0, 1}, {20, -14}, {220, 30}, tagOf(ad->kind()), 20, kBannerColour).alignment =
        TextAnchor::UpperLeft;
    textAt(panel, "HouseAdTitle", {0.5f, 1}, {0, -70}, {700, 70}, card.title, 44);
    textAt(panel, "HouseAdBody", {0.5f, 0.5f}, {0, -20}, {680, 160}, card.body, 26).resizeTextForBestFit = true;
    countdownText_.reset();
    // Only rewarded ads count down; the other kinds get no countdown text.
    counting_ = ad->kind() == FullScreenKind::Rewarded;
    if (counting_) {
        countdownLeft_ = HouseAdService::kRewardSeconds;
        countdownText_ = Ref<ui::Text>(&textAt(panel, "HouseAdCountdown", {0.5f, 0}, {0, 24}, {600, 44}, "", 30, kBannerColour));
        countDown();
    }
    GameObject& close = ui::addRect(cover, "HouseAdClose", {1, 1}, {-24, -24}, {72, 72});
    shapeButton(close, Color{0.85f, 0.2f, 0.2f, 1}, 36).addListener([this] { closeFullScreen(); });
    textAt(close, "Label", {0.5f, 0.5f}, {0, 0}, {72, 72}, "X", 36);

    fullScreen_ = std::move(ad);
    fullScreenObject_ = Ref<GameObject>(&cover);
    // Paired with the setModal(nullptr) in closeFullScreen.
    if (auto* ui = world().module<UiModule>()) ui->setModal(&cover);
    // Comes last, so the ad hears of its opening once the screen's state is complete and
    // closeFullScreen would already work.
    fullScreen_->openedOnScreen();
    return true;
}

// Shared by the close button and the Escape key; a second call finds no ad and does nothing.
void HouseAdScreen::closeFullScreen() {
    if (!fullScreen_) return;
    if (fullScreenObject_) world().destroy(*fullScreenObject_);
    fullScreenObject_.reset();
    if (auto* ui = world().module<UiModule>()) ui->setModal(nullptr);
    countdownText_.reset();
    // Closing before the countdown ends stops it, so watchedToEnd is not called for that showing.
    counting_ = false;
    // The ad is moved out first, so fullScreen_ is already empty when closedByPlayer runs and a
    // present made from there is not refused.
    auto ad = std::move(fullScreen_);
    fullScreen_.reset();
    ad->closedByPlayer();
}

void HouseAdScreen::countDown() {
    if (!counting_ || !fullScreen_) return;
    // Uses unscaled time, so a changed game time scale does not stretch or halt the countdown.
    countdownLeft_ -= world().time().unscaledDeltaTime;
    if (countdownLeft_ <= 0) {
        // Cleared before the ad is told, so one showing reports watchedToEnd at most once.
        counting_ = false;
        if (countdownText_) countdownText_->text = "Reward earned";
        fullScreen_->watchedToEnd();
        return;
    }
    // Rounded up: 2.3 seconds left reads as 3, and 0 is never shown while time remains.
    if (countdownText_)
        countdownText_->text = fmt::format("Reward in {} s", static_cast<int>(std::ceil(countdownLeft_)));
}

void HouseAdScreen::update() {
    if (auto service = service_.lock()) service->reapThreads();
    syncBanners();
    countDown();
    // Checked after the countdown, so a reward falling due in this frame is reported before Escape
    // closes the ad.
    if (fullScreen_)
        if (const Input* in = world().module<Input>(); in && in->getKeyDown(Key::Escape)) closeFullScreen();
}

} // namespace rr::ads
