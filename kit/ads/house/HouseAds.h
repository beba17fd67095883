#pragma once
// The house service's ad objects. The service's threads raise their events; the screen (main
// thread) reads their state each frame and reports what the player did with them.
#include <atomic>
#include <memory>
#include <mutex>

#include "kit/ads/AdFormats.h"
#include "kit/ads/house/HouseAdService.h"

namespace rr::ads {

class AdThread;

class HouseBanner : public BannerView {
public:
    HouseBanner(std::weak_ptr<HouseAdService> service, AdSize size, AdPosition position);
    ~HouseBanner() override;

    void load(const AdRequest& request) override;
    void show() override { visible_ = true; }
    void hide() override { visible_ = false; }
    void destroy() override;

    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    // Loaded, not hidden and not destroyed.
    bool showing() const { return loaded_ && visible_ && !destroyed_; }
    bool destroyed() const { return destroyed_; }
    HouseAdCard card() const;
    // The player clicked the banner: its click event, on its thread.
    void clickedByPlayer();

private:
    std::weak_ptr<HouseAdService> service_;
    const AdSize size_;
    const AdPosition position_;
    std::atomic<bool> loaded_{false}, visible_{true}, destroyed_{false};
    mutable std::mutex mutex_;
    HouseAdCard card_;
    std::shared_ptr<AdThread> thread_;
};

enum class FullScreenKind { Interstitial, Rewarded, AppOpen };

// What the screen asks of a full-screen ad it shows.
class HouseFullScreenView {
public:
    virtual ~HouseFullScreenView() = default;
    virtual FullScreenKind kind() const = 0;
    virtual const HouseAdCard& card() const = 0;
    virtual void openedOnScreen() = 0;
    virtual void clickedByPlayer() = 0;
    // The card left the screen; `watched` when a rewarded ad ran its countdown to the end.
    virtual void closedByPlayer() = 0;
    virtual void watchedToEnd() = 0;
};

// The part every full-screen format shares: its card, thread and state.
template <class Base>
class HouseFullScreenAd : public Base, public HouseFullScreenView {
public:
    HouseFullScreenAd(std::weak_ptr<HouseAdService> service, std::shared_ptr<AdThread> thread, HouseAdCard card)
        : service_(std::move(service)), thread_(std::move(thread)), card_(std::move(card)) {}
    ~HouseFullScreenAd() override;

    bool canShow() const override { return state_ == kLoaded; }
    void destroy() override;
    const HouseAdCard& card() const override { return card_; }
    void openedOnScreen() override;
    void clickedByPlayer() override;
    void closedByPlayer() override;
    void watchedToEnd() override {}

protected:
    // Puts the card on the screen; false (with the failed-to-show event) when it cannot.
    bool present(std::shared_ptr<HouseFullScreenView> self);
    // Runs `task` on the ad's thread, keeping the ad alive until it has run: the player may
    // close an ad that nothing else holds any more, and its closed event must still come.
    void onThread(std::function<void()> task);
    virtual std::shared_ptr<void> keepAlive() = 0;

    enum State { kLoaded, kShown, kDestroyed };
    std::weak_ptr<HouseAdService> service_;
    std::shared_ptr<AdThread> thread_;
    const HouseAdCard card_;
    std::atomic<int> state_{kLoaded};
};

class HouseInterstitial : public HouseFullScreenAd<InterstitialAd>,
                          public std::enable_shared_from_this<HouseInterstitial> {
public:
    using HouseFullScreenAd::HouseFullScreenAd;
    FullScreenKind kind() const override { return FullScreenKind::Interstitial; }
    std::shared_ptr<void> keepAlive() override { return shared_from_this(); }
    void show() override;
};

class HouseAppOpen : public HouseFullScreenAd<AppOpenAd>, public std::enable_shared_from_this<HouseAppOpen> {
public:
    using HouseFullScreenAd::HouseFullScreenAd;
    FullScreenKind kind() const override { return FullScreenKind::AppOpen; }
    std::shared_ptr<void> keepAlive() override { return shared_from_this(); }
    void show() override;
};

class HouseRewarded : public HouseFullScreenAd<RewardedInterstitialAd>,
                      public std::enable_shared_from_this<HouseRewarded> {
public:
    using HouseFullScreenAd::HouseFullScreenAd;
    FullScreenKind kind() const override { return FullScreenKind::Rewarded; }
    std::shared_ptr<void> keepAlive() override { return shared_from_this(); }
    void show(std::function<void(const Reward&)> earned) override;
    void watchedToEnd() override;

private:
    std::function<void(const Reward&)> earned_;  // set on show (main), run on the ad's thread
};

} // namespace rr::ads
