/*
 * Runs the review flow as an in-game card. The service hands out clients; a client's request is
 * answered from the platform's online state, and its launch builds a canvas object whose
 * ReviewCardPanel holds the pending operation. The two lower buttons and Escape lead to close(),
 * which finishes the operation and destroys that object, while the stars only change the rating.
 * Caller and panel share the operation, so it can still be polled after the card is gone.
 */
#include "kit/store/desktop/DesktopReview.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilders.h"

namespace rr::store {

namespace {

constexpr int kReviewSortingOrder = 900;  // over the game, under a full-screen ad
const Color kStarOff{0.35f, 0.35f, 0.4f, 1};
const Color kStarOn{1, 0.8f, 0.1f, 1};

// Builds a rounded button placed from its parent's centre; an empty label adds no text child, as
// for the stars.
ui::Button& cardButton(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size, Color colour,
                       const std::string& label) {
    GameObject& o = ui::addRect(parent, name, {0.5f, 0.5f}, pos, size);
    auto* image = o.addComponent<ui::Image>();
    image->color = colour;
    image->sprite = ui::ImageShape::Rounded;
    image->cornerRadius = 12;
    if (!label.empty()) ui::addText(o, "Label", {0.5f, 0.5f}, {0, 0}, size, label, 24);
    return *o.addComponent<ui::Button>();
}

class DesktopReviewClient : public ReviewClient {
public:
    // Holds the world by reference, so a client must not be used after its world is gone.
    DesktopReviewClient(World& world, std::string storePage) : world_(world), storePage_(std::move(storePage)) {}

    std::shared_ptr<ReviewOperation<ReviewInfo>> requestReviewFlow() override {
        auto op = std::make_shared<ReviewOperation<ReviewInfo>>();
        // Either way the operation is finished before it is returned, so isDone() is true at the
        // first poll.
        if (world_.platform().isOnline()) op->finish(ReviewInfo{storePage_}, ReviewErrorCode::NoError);
        else op->finish(std::nullopt, ReviewErrorCode::NetworkUnavailable);
        return op;
    }

    std::shared_ptr<ReviewOperation<ReviewFlowDone>> launchReviewFlow(const ReviewInfo& info) override {
        auto op = std::make_shared<ReviewOperation<ReviewFlowDone>>();
        // The rate button opens this page, so an empty one fails the launch before any object is
        // created.
        if (info.storePage.empty()) {
            op->finish(std::nullopt, ReviewErrorCode::InvalidRequest);
            return op;
        }
        // One card at a time: a second launch while one shows completes at once.
        if (world_.findObjectOfType<ReviewCardPanel>()) {
            op->finish(ReviewFlowDone{}, ReviewErrorCode::NoError);
            return op;
        }
        GameObject& o = world_.createObject("ReviewCanvas");
        world_.dontDestroyOnLoad(o);
        o.addComponent<ui::RectTransform>();
        o.addComponent<ui::Canvas>()->sortingOrder = kReviewSortingOrder;
        auto* scaler = o.addComponent<ui::CanvasScaler>();
        scaler->uiScaleMode = ui::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1280, 720};
        o.addComponent<ReviewCardPanel>()->open(op, info.storePage);
        return op;
    }

private:
    World& world_;
    std::string storePage_;
};

} // namespace

std::shared_ptr<DesktopReviewService> DesktopReviewService::install(World& world, std::string storePage) {
    auto s = std::make_shared<DesktopReviewService>(world, std::move(storePage));
    installReviewService(world, s);
    return s;
}

std::unique_ptr<ReviewClient> DesktopReviewService::createClient() {
    return std::make_unique<DesktopReviewClient>(world_, storePage_);
}

void ReviewCardPanel::open(std::shared_ptr<ReviewOperation<ReviewFlowDone>> flow, std::string storePage) {
    flow_ = std::move(flow);
    storePage_ = std::move(storePage);
    // A dimmed cover that keeps clicks off the game while the card shows.
    GameObject& cover = gameObject().world().createObject("ReviewCover", &transform());
    auto* rt = cover.addComponent<ui::RectTransform>();
    // Anchors in opposite corners with a zero size delta stretch the cover over the whole canvas.
    rt->setAnchors({0, 0}, {1, 1});
    rt->sizeDelta = {0, 0};
    cover.addComponent<ui::Image>()->color = Color{0, 0, 0, 0.6f};

    GameObject& card = ui::addRect(cover, "ReviewCard", {0.5f, 0.5f}, {0, 0}, {620, 360});
    auto* back = card.addComponent<ui::Image>();
    back->color = Color{0.12f, 0.14f, 0.2f, 1};
    back->sprite = ui::ImageShape::Rounded;
    back->cornerRadius = 20;
    ui::addText(card, "ReviewTitle", {0.5f, 0.5f}, {0, 130}, {580, 50}, "Enjoying Ramp Rider?", 36);
    ui::addText(card, "ReviewLine", {0.5f, 0.5f}, {0, 80}, {580, 40}, "Tap a star to rate it, then tell the store.", 22);
    for (int i = 0; i < 5; ++i) {
        // Centres run from (0 - 2) * 80 = -160 to 160, so stars 64 wide stand 16 apart within the
        // 620 of the card.
        ui::Button& star = cardButton(card, "ReviewStar" + std::to_string(i + 1), {(i - 2) * 80.0f, 0}, {64, 64}, kStarOff, "");
        star.gameObject().getComponent<ui::Image>()->sprite = ui::ImageShape::Circle;
        starImages_[i] = Ref<ui::Image>(star.gameObject().getComponent<ui::Image>());
        // The index is captured by value as the loop goes on changing it; `this` stays raw, so the
        // buttons must not outlive the panel.
        star.addListener([this, i] { rate(i + 1); });
    }
    cardButton(card, "ReviewRate", {-130, -120}, {240, 60}, Color{0.12f, 0.55f, 0.25f, 1}, "Rate on the store")
        .addListener([this] { openStorePage(); });
    cardButton(card, "ReviewNotNow", {130, -120}, {240, 60}, Color{0.4f, 0.4f, 0.45f, 1}, "Not now")
        .addListener([this] { close(); });
}

// Lights the stars below the count: rate(3) lights indices 0 to 2. The number stays in stars_; the
// flow's result does not carry it.
void ReviewCardPanel::rate(int stars) {
    stars_ = stars;
    for (int i = 0; i < 5; ++i)
        if (starImages_[i]) starImages_[i]->color = i < stars ? kStarOn : kStarOff;
}

void ReviewCardPanel::openStorePage() {
    world().platform().openUrl(storePage_);
    close();
}

void ReviewCardPanel::close() {
    // The isDone() test lets close() and a later onDestroy() both run while the flow finishes
    // once.
    if (flow_ && !flow_->isDone()) flow_->finish(ReviewFlowDone{}, ReviewErrorCode::NoError);
    world().destroy(gameObject());
}

void ReviewCardPanel::update() {
    if (const Input* in = world().module<Input>(); in && in->getKeyDown(Key::Escape)) close();
}

void ReviewCardPanel::onDestroy() {
    // Gone with a scene or the world: the flow still ends.
    if (flow_ && !flow_->isDone()) flow_->finish(ReviewFlowDone{}, ReviewErrorCode::NoError);
}

} // namespace rr::store
