#pragma once
// The advertising service as the game uses it. A real network's client implements it as well
// as the desktop's house-ad service does. Callbacks (the initialisation's, the loads', the
// ads' events) may come on any thread; the service's main-thread executor is how a handler
// gets work back onto the main thread.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "kit/ads/AdFormats.h"

namespace rr {
class MainThreadExecutor;
class World;
} // namespace rr

namespace rr::ads {

// The consent flags of a mediated second network ("gdpr.consent", ...). Safe from any thread.
class ConsentMetadata {
public:
    void set(const std::string& key, bool value);
    std::optional<bool> get(const std::string& key) const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, bool> values_;
};

class AdService {
public:
    using InitCallback = std::function<void(const InitializationStatus&)>;
    using AppStateListener = std::function<void(AppState)>;

    virtual ~AdService() = default;

    virtual void initialize(InitCallback done) = 0;
    virtual std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
    virtual void loadInterstitial(const std::string& unitId, const AdRequest& request,
                                  LoadCallback<InterstitialAd> done) = 0;
    virtual void loadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                          LoadCallback<RewardedInterstitialAd> done) = 0;
    virtual void loadAppOpen(const std::string& unitId, ScreenOrientation orientation, const AdRequest& request,
                             LoadCallback<AppOpenAd> done) = 0;

    ConsentMetadata& secondNetworkConsent() { return consent_; }
    // Runs actions on the main thread during a following frame, in queue order.
    virtual MainThreadExecutor& mainThreadExecutor() = 0;

    // The app coming to the foreground or going to the background; listeners run on the main
    // thread. Returns an id for unsubscribe.
    virtual int subscribeAppState(AppStateListener listener) = 0;
    virtual void unsubscribeAppState(int id) = 0;

private:
    ConsentMetadata consent_;
};

// The world's advertising service; null when none was installed (the ad manager then loads
// nothing).
std::shared_ptr<AdService> adService(World& world);
void installAdService(World& world, std::shared_ptr<AdService> service);

} // namespace rr::ads
