#pragma once
// The ad manager: the one owner of the advertising service for the whole run. It survives
// every scene change, keeps one loaded ad of each format at hand and serves the requests that
// scenes post in the ad-request mailbox of the preferences store, writing rewards back under
// "RewardWacthed".
//
// Threads: the service answers loads and raises the ads' events on its own threads. Handlers
// that only log, write the store or start a load run there, as the service calls them; every
// handler that touches the manager's own state (ad handles, banner counters, the status text,
// the scene) is moved onto the main thread through the service's executor, bound to the
// manager so that nothing runs on one that was destroyed. The two flags the other threads
// write are atomic. A gate keeps handlers off the manager once it is being destroyed.
#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "kit/ads/AdService.h"
#include "kit/ads/CallbackGate.h"

namespace rr {

template <class T>
class TypeInfo;
struct FullScreenAdTexts;

// The eight ids of one platform: the application, the six formats, the second network.
struct AdUnitIds {
    std::string appId;
    std::string bannerId;
    std::string rectangleBannerId;
    std::string smallBannerId;
    std::string interstitialId;
    std::string rewardedInterstitialId;
    std::string appOpenId;
    std::string secondNetworkId;
};

class AdsCallerManager : public Behaviour {
public:
    static void describe(TypeInfo<AdsCallerManager>& t);

    // Values the type keeps class-wide: the instance and the banner state counters.
    struct Shared {
        Ref<AdsCallerManager> instance;
        int BannerAdCounter = 0;
        int BannerAdCounter_2 = 0;
        int SmallBannerAdCounter_3 = 0;
    };
    static Shared& shared(World& world);
    // The instance; found among the loaded objects (and made to survive scene changes) when
    // none is recorded yet. Null when there is none.
    static AdsCallerManager* Instance(World& world);

    using LocalTime = std::chrono::system_clock::time_point;
    const std::chrono::hours APPOPEN_TIMEOUT{4};
    LocalTime appOpenExpireTime{};
    std::atomic<bool> otherAdsShowingBool{false};
    std::shared_ptr<ads::AppOpenAd> appOpenAd;
    std::atomic<bool> isShowingAppOpenAd{false};
    std::shared_ptr<ads::BannerView> bannerView;
    std::shared_ptr<ads::BannerView> RectangleBanner;
    std::shared_ptr<ads::BannerView> SmallBanner;
    std::shared_ptr<ads::InterstitialAd> interstitialAd;
    std::shared_ptr<ads::RewardedInterstitialAd> rewardedInterstitialAd;
    AdUnitIds activeIds;  // copied from the first platform set on creation
    bool Use2ndBannerBool = false;
    bool UseBanner = false;
    // Load failures of the main, rectangle and small banner in this run; never reset.
    int Bannercounter_1 = 0;
    int Bannercounter_2 = 0;
    int Bannercounter_3 = 0;
    // Scene-set, in AdUnitIds's order: the application id, the six formats', the second
    // network's. The second set is not read.
    std::vector<std::string> firstPlatformIds;
    std::vector<std::string> secondPlatformIds;
    std::string statusText;
    int RammmSize = 1024;
    int npaValue = 0;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // ---- start-up, requests, status --------------------------------------------------------
    void DelaySett();
    void HandleInitCompleteAction(const ads::InitializationStatus& status);
    ads::AdRequest CreateAdRequest();
    void PrintStatus(const std::string& message);
    void PauseAdCall();
    void LevelCompleteAdCall();
    void LevelFailedAdCall();

    // ---- banners ---------------------------------------------------------------------------
    void InitBanner();
    void ShowBanner();
    void HideBanner();
    void RequestBanner_2();
    void ShowBanner_2();
    void HideBanner_2();
    void InitSamllBanner();
    void ShowSmallBanner();
    void HideSamllBanner();

    // ---- full-screen formats ---------------------------------------------------------------
    void RequestInterstitial();
    bool ShowInterstitial();
    void RequestAndLoadRewardedInterstitialAd();
    void RewardedAdShowMultiple();
    void RewardedAdShow_Menu(int Adcounter);
    void RequestAndLoadAppOpenAd();
    bool IsAppOpenAdAvailable() const;
    void ShowAppOpenAd();
    void DestroyAppOpenAd();

    // For scenarios: whether each format has an ad at hand.
    bool hasInterstitial() const { return static_cast<bool>(interstitialAd); }
    bool hasRewarded() const { return static_cast<bool>(rewardedInterstitialAd); }
    bool hasAppOpen() const { return static_cast<bool>(appOpenAd); }
    const std::string& status() const { return statusText; }
    bool otherAdsShowing() const { return otherAdsShowingBool; }

private:
    struct BannerSpec;
    // The handler `f` run under the gate: nothing happens once the manager is going away.
    template <class F>
    auto guarded(F f) {
        return [gate = gate_, f = std::move(f)](auto&&... args) { gate->run([&] { f(args...); }); };
    }
    // `action` on the main thread in a following frame, unless the manager is gone by then.
    void onMain(std::function<void()> action);
    bool servicesOff() const;
    bool online() const;
    bool screenFitsRectangle() const;
    void requestBanner(const BannerSpec& banner);
    void bannerFailed(const BannerSpec& banner, const ads::AdError& error);
    void subscribeFullScreen(ads::FullScreenAd& ad, const FullScreenAdTexts& texts);
    void startUp();
    void pollMailbox();

    std::shared_ptr<ads::AdService> service_;
    std::shared_ptr<ads::CallbackGate> gate_ = std::make_shared<ads::CallbackGate>();
    Ref<Component> self_;
};

} // namespace rr
