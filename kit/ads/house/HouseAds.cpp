/*
 * Carries what happens to an ad on the main thread over to the ad's own thread, where its events
 * are raised. A full-screen ad goes from show() through present() to the screen, which then
 * reports opening, clicks, the end of the countdown and closing back through the view's methods.
 * Its atomic state lets it leave the loaded state only once. A banner has no such sequence: the
 * screen reads its flags and card.
 */
#include "kit/ads/house/HouseAds.h"

#include "kit/ads/house/AdThread.h"
#include "kit/ads/house/HouseAdScreen.h"

namespace rr::ads {

// ---- banners -------------------------------------------------------------------------------

HouseBanner::HouseBanner(std::weak_ptr<HouseAdService> service, AdSize size, AdPosition position)
    : service_(std::move(service)), size_(size), position_(position) {}

// Events still queued for an ad nobody holds are dropped: their tasks point at it.
HouseBanner::~HouseBanner() {
    if (thread_) thread_->stop();
}

void HouseBanner::load(const AdRequest&) {
    auto service = service_.lock();
    if (!service || destroyed_) return;
    if (thread_) thread_->retire();
    thread_ = service->newThread();
    const HouseAdService::Outcome o = service->decide();
    // A failure leaves the card and the loaded flag alone, so a banner that already shows an ad
    // goes on showing it.
    if (o.error) {
        thread_->post([this, error = *o.error] { failedToLoad.raise(error); }, o.latency);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        card_ = o.card;
    }
    // The banner is shown (unless hidden) before the loaded handlers run, so they may hide it.
    thread_->post(
        [this] {
            loaded_ = true;
            loaded.raise();
            // Read after the loaded handlers, so a handler that hides the banner also prevents the
            // impression.
            if (visible_) impression.raise();
        },
        o.latency);
}

void HouseBanner::destroy() {
    // Never cleared: from here on showing() is false and load() returns at once.
    destroyed_ = true;
    if (thread_) thread_->retire();
}

HouseAdCard HouseBanner::card() const {
    std::lock_guard lock(mutex_);
    return card_;
}

void HouseBanner::clickedByPlayer() {
    // Before the first load there is no thread, and the click is dropped.
    if (thread_) thread_->post([this] { clicked.raise(); });
}

// ---- full-screen ads -----------------------------------------------------------------------

template <class Base>
HouseFullScreenAd<Base>::~HouseFullScreenAd() {
    thread_->stop();
}

template <class Base>
void HouseFullScreenAd<Base>::destroy() {
    state_ = kDestroyed;
}

template <class Base>
void HouseFullScreenAd<Base>::onThread(std::function<void()> task) {
    thread_->post([keep = keepAlive(), task = std::move(task)] { task(); });
}

template <class Base>
bool HouseFullScreenAd<Base>::present(std::shared_ptr<HouseFullScreenView> self) {
    int expected = kLoaded;
    // The atomic exchange lets one call through. An ad already shown or destroyed returns false
    // here without an event.
    if (!state_.compare_exchange_strong(expected, kShown)) return false;
    auto service = service_.lock();
    HouseAdScreen* screen = service ? service->screen() : nullptr;
    if (!screen || !screen->present(std::move(self))) {
        onThread([this] { this->failedToShow.raise(AdError{AdError::AlreadyShown, "Another ad is on the screen"}); });
        return false;
    }
    return true;
}

template <class Base>
void HouseFullScreenAd<Base>::openedOnScreen() {
    // One task raises both, so the impression always follows the opened event.
    onThread([this] {
        this->fullScreenOpened.raise();
        this->impression.raise();
    });
}

template <class Base>
void HouseFullScreenAd<Base>::clickedByPlayer() {
    onThread([this] { this->clicked.raise(); });
}

template <class Base>
void HouseFullScreenAd<Base>::closedByPlayer() {
    onThread([this] { this->fullScreenClosed.raise(); });
}

// The pointer shares ownership, so the screen can keep the ad alive while its card is up.
void HouseInterstitial::show() { present(shared_from_this()); }

void HouseAppOpen::show() { present(shared_from_this()); }

void HouseRewarded::show(std::function<void(const Reward&)> earned) {
    // Checked before the callback is stored, so a second show() cannot replace the one a running
    // ad will pay.
    if (!canShow()) return;
    earned_ = std::move(earned);
    present(shared_from_this());
}

void HouseRewarded::watchedToEnd() {
    if (!earned_) return;
    onThread([earned = std::move(earned_)] { earned(Reward{"coins", 1}); });
    // A moved-from function has no specified value; clearing it makes a second call pay nothing.
    earned_ = nullptr;
}

} // namespace rr::ads
