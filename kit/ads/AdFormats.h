#pragma once
// The ad objects a service hands out. Their events may be raised on any thread; show, hide,
// destroy and the banners' creation belong to the main thread.
#include <functional>
#include <memory>
#include <optional>

#include "kit/ads/AdEvent.h"
#include "kit/ads/AdRequest.h"
#include "kit/ads/AdTypes.h"

namespace rr::ads {

// A banner shows itself once loaded unless it has been hidden.
class BannerView {
public:
    virtual ~BannerView() = default;

    AdEvent<> loaded;
    AdEvent<const AdError&> failedToLoad;
    AdEvent<> impression;
    AdEvent<> clicked;
    AdEvent<> fullScreenOpened;
    AdEvent<> fullScreenClosed;
    AdEvent<const AdValue&> paid;

    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;
};

// The six events every full-screen format raises.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;

    AdEvent<> fullScreenOpened;
    AdEvent<> fullScreenClosed;
    AdEvent<> impression;
    AdEvent<> clicked;
    AdEvent<const AdError&> failedToShow;
    AdEvent<const AdValue&> paid;

    // False once the ad has been shown or destroyed.
    virtual bool canShow() const = 0;
    virtual void destroy() = 0;
};

class InterstitialAd : public FullScreenAd {
public:
    // Does nothing when the ad cannot be shown.
    virtual void show() = 0;
};

class RewardedInterstitialAd : public FullScreenAd {
public:
    // Calls `earned` when the player has watched the ad to its end. Does nothing when the ad
    // has already been shown.
    virtual void show(std::function<void(const Reward&)> earned) = 0;
};

class AppOpenAd : public FullScreenAd {
public:
    virtual void show() = 0;
};

// A load's answer: an ad, an error, or (a service's fault) neither.
template <class Ad>
using LoadCallback = std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)>;

} // namespace rr::ads
