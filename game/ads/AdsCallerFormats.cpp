// The ad manager's formats: the three banners, the interstitial, the rewarded interstitial
// and the app-open ad, with their event handlers, reloads and counters.
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "game/ads/AdsCallerManager.h"
#include "game/common/PrefsKeys.h"

namespace rr {

// The log texts of the events every full-screen format logs alike.
struct FullScreenAdTexts {
    // failedToShow ends in a colon and a space because the error's message is appended to it; paid
    // is the sentence paidText puts before the currency and value.
    std::string impression, click, failedToShow;
    const char* paid;
};

namespace {

// These text sets have static storage because subscribeFullScreen's handlers hold a reference to
// one for as long as the ad can raise events.
const FullScreenAdTexts kInterstitialTexts{
    "Interstitial ad recorded an impression.", "Interstitial ad recorded a click.",
    "Interstitial ad failed to show with error: ", "Interstitial ad received a paid event."};
const FullScreenAdTexts kRewardedTexts{
    "Rewarded interstitial ad recorded an impression.", "Rewarded interstitial ad recorded a click.",
    "Rewarded interstitial ad failed to show with error: ", "Rewarded interstitial ad received a paid event."};
const FullScreenAdTexts kAppOpenTexts{
    "App open ad recorded an impression.", "App open ad recorded a click.", "App open ad failed to show with error: ",
    "App open ad received a paid event."};

std::string paidText(const char* sentence, const ads::AdValue& v) {
    return fmt::format("{0} (currency: {1}, value: {2}", sentence, v.currencyCode, v.value);
}

// Without a SceneManager the result is -1, so a test for build index 1 simply fails.
int activeBuildIndex(World& w) {
    const SceneManager* scenes = w.module<SceneManager>();
    return scenes ? scenes->activeBuildIndex() : -1;
}

} // namespace

// ---- banners -------------------------------------------------------------------------------

// What tells the three banners apart.
struct AdsCallerManager::BannerSpec {
    // Pointers to members let one requestBanner serve all three banners, and let a late handler
    // reach whatever view the manager holds by then.
    std::shared_ptr<ads::BannerView> AdsCallerManager::*handle;
    std::string AdUnitIds::*unitId;
    ads::AdSize size;
    ads::AdPosition position;
    // The counter in Shared: 1 while a request is pending, 2 once it is settled, 0 at start and
    // after a failed load.
    int Shared::*state;
    int AdsCallerManager::*failures;
    // The method a retry goes through, so that its own switch is tested again.
    void (AdsCallerManager::*request)();
    enum Kind { Main, Rectangle, Small } kind;
};

void AdsCallerManager::InitBanner() {
    requestBanner({&AdsCallerManager::bannerView, &AdUnitIds::bannerId, ads::AdSize::banner(), ads::AdPosition::TopRight,
                   &Shared::BannerAdCounter, &AdsCallerManager::Bannercounter_1, &AdsCallerManager::InitBanner,
                   BannerSpec::Main});
}

void AdsCallerManager::RequestBanner_2() {
    // Tested here as well as in startUp, since scenes and bannerFailed's retries can call this
    // method directly.
    if (!Use2ndBannerBool) return;
    requestBanner({&AdsCallerManager::RectangleBanner, &AdUnitIds::rectangleBannerId, ads::AdSize::mediumRectangle(),
                   ads::AdPosition::BottomLeft, &Shared::BannerAdCounter_2, &AdsCallerManager::Bannercounter_2,
                   &AdsCallerManager::RequestBanner_2, BannerSpec::Rectangle});
}

void AdsCallerManager::InitSamllBanner() {
    requestBanner({&AdsCallerManager::SmallBanner, &AdUnitIds::smallBannerId, ads::AdSize::banner(), ads::AdPosition::Top,
                   &Shared::SmallBannerAdCounter_3, &AdsCallerManager::Bannercounter_3,
                   &AdsCallerManager::InitSamllBanner, BannerSpec::Small});
}

// Marks the counter as pending, replaces the banner's view with a new one and starts its load.
// With services off or no connection nothing changes, not even the counter. The mark comes before
// the screen and service checks, so pollMailbox also sees a rectangle request that ended without a
// view.
void AdsCallerManager::requestBanner(const BannerSpec& banner) {
    if (servicesOff() || !online()) return;
    shared(world()).*banner.state = 1;
    // Too small a screen for the rectangle: the poll settles the counter without a banner.
    if (banner.kind == BannerSpec::Rectangle && !screenFitsRectangle()) return;
    if (!service_) return;
    std::shared_ptr<ads::BannerView>& handle = this->*banner.handle;
    // The old view has to be destroyed before the handle is overwritten, as the manager could no
    // longer reach it afterwards.
    if (handle) handle->destroy();
    handle = service_->createBanner(activeIds.*banner.unitId, banner.size, banner.position);
    // The spec is captured by value because the caller's is a temporary that is gone when the ad
    // answers. Handlers are attached before load(), so an early answer is not missed.
    handle->loaded.subscribe(guarded([this, banner] {
        if (banner.kind == BannerSpec::Main) PrintStatus("Banner ad loaded.");
        onMain([this, banner] {
            int& state = shared(world()).*banner.state;
            // pollMailbox may have settled the counter first. A late load then leaves the counter
            // and the view alone, so a main banner the poll has just shown is not hidden again. If
            // the load comes first, it sets 2 itself and the poll finds nothing to do.
            if (state != 1) return;
            // The main banner is hidden on arrival in any case and waits for ShowBanner; the other
            // two are hidden if their switch is on.
            const bool hide = banner.kind == BannerSpec::Main        ? true
                              : banner.kind == BannerSpec::Rectangle ? Use2ndBannerBool
                                                                   : UseBanner;
            if (hide && this->*banner.handle) (this->*banner.handle)->hide();
            state = 2;
        });
    }));
    handle->failedToLoad.subscribe(guarded([this, banner](const ads::AdError& error) { bannerFailed(banner, error); }));
    // The banners' other events have nothing to do here.
    handle->load(CreateAdRequest());
}

// Retries at once, at most twice. From a count of 0, the first failure makes it 1 and the second
// 2, and both request again; the third makes it 3 and the requests stop. A successful load does
// not clear the count.
void AdsCallerManager::bannerFailed(const BannerSpec& banner, const ads::AdError& error) {
    if (banner.kind == BannerSpec::Main) PrintStatus("Banner ad failed to load with error: " + error.message);
    onMain([this, banner] {
        // Must come before the retry, which sets the counter back to 1; the other way round the
        // pending mark would be lost.
        shared(world()).*banner.state = 0;
        int& failures = this->*banner.failures;
        ++failures;
        if (failures <= 2) (this->*banner.request)();
    });
}

// Showing needs services on and a connection. HideBanner tests neither, so a visible banner can
// still be taken down after one of them changes.
void AdsCallerManager::ShowBanner() {
    if (servicesOff() || !online()) return;
    if (bannerView) bannerView->show();
}

void AdsCallerManager::HideBanner() {
    if (bannerView) bannerView->hide();
}

void AdsCallerManager::ShowBanner_2() {
    // The screen is measured again on each call, because the window's size may differ from what it
    // was at the request.
    if (servicesOff() || !online() || !Use2ndBannerBool || !screenFitsRectangle()) return;
    if (RectangleBanner) RectangleBanner->show();
}

void AdsCallerManager::HideBanner_2() {
    if (Use2ndBannerBool && RectangleBanner) RectangleBanner->hide();
}

void AdsCallerManager::ShowSmallBanner() {
    if (servicesOff() || !online()) return;
    if (SmallBanner) SmallBanner->show();
}

void AdsCallerManager::HideSamllBanner() {
    if (SmallBanner) SmallBanner->hide();
}

// ---- the events every full-screen format logs alike ----------------------------------------

void AdsCallerManager::subscribeFullScreen(ads::FullScreenAd& ad, const FullScreenAdTexts& texts) {
    ad.impression.subscribe(guarded([this, &texts] { PrintStatus(texts.impression); }));
    ad.clicked.subscribe(guarded([this, &texts] { PrintStatus(texts.click); }));
    ad.failedToShow.subscribe(guarded([this, &texts](const ads::AdError& e) { PrintStatus(texts.failedToShow + e.message); }));
    ad.paid.subscribe(guarded([this, &texts](const ads::AdValue& v) { PrintStatus(paidText(texts.paid, v)); }));
}

// ---- interstitial --------------------------------------------------------------------------

void AdsCallerManager::RequestInterstitial() {
    if (servicesOff() || !online() || !service_) return;
    // The destroyed ad stays in the handle until the next one arrives; it cannot be shown.
    if (interstitialAd) interstitialAd->destroy();
    service_->loadInterstitial(
        activeIds.interstitialId, CreateAdRequest(),
        guarded([this](std::shared_ptr<ads::InterstitialAd> ad, std::optional<ads::AdError> error) {
            PrefsStore& prefs = world().prefs();
            // An error and a missing ad are separate failures: the service may report no error and
            // still hand over null, and the handlers below need a real ad.
            if (error) {
                PrintStatus("Interstitial ad failed to load with error: " + error->message);
                return;
            }
            if (!ad) {
                PrintStatus("Interstitial ad failed to load.");
                prefs.setInt(keys::kAdScreenShow, 0);
                return;
            }
            prefs.setInt(keys::kAdScreenShow, 1);
            PrintStatus("Interstitial ad loaded.");
            // The handlers are attached before the ad reaches interstitialAd, so ShowInterstitial
            // cannot show one whose events go unheard.
            ad->fullScreenOpened.subscribe(guarded([this] {
                PrintStatus("Interstitial ad opening.");
                otherAdsShowingBool = true;
            }));
            ad->fullScreenClosed.subscribe(guarded([this] {
                otherAdsShowingBool = false;
                PrintStatus("Interstitial ad closed.");
            }));
            subscribeFullScreen(*ad, kInterstitialTexts);
            // The action's copy of the pointer keeps the ad alive until the main thread stores it,
            // the thread on which ShowInterstitial reads the handle.
            onMain([this, ad] { interstitialAd = ad; });
        }));
}

// Returns true only if an ad was put on show. Otherwise it asks for a new one, which can serve a
// later call but not this one.
bool AdsCallerManager::ShowInterstitial() {
    if (!interstitialAd || !interstitialAd->canShow()) {
        otherAdsShowingBool = false;
        RequestInterstitial();
        return false;
    }
    otherAdsShowingBool = true;
    interstitialAd->show();
    // The next request is delayed because RequestInterstitial destroys the ad in the handle, which
    // at this point is the one just shown.
    invoke(&AdsCallerManager::RequestInterstitial, 5.0f);
    return true;
}

// ---- rewarded interstitial -----------------------------------------------------------------

void AdsCallerManager::RequestAndLoadRewardedInterstitialAd() {
    // Unlike RequestInterstitial, this leaves the old ad alone: it stays in the handle until a new
    // one replaces it, and a failed load keeps it there.
    if (servicesOff() || !online() || !service_) return;
    service_->loadRewardedInterstitial(
        activeIds.rewardedInterstitialId, CreateAdRequest(),
        guarded([this](std::shared_ptr<ads::RewardedInterstitialAd> ad, std::optional<ads::AdError> error) {
            if (error) {
                PrintStatus("Rewarded interstitial ad failed to load with error: " + error->message);
                return;
            }
            if (!ad) {
                PrintStatus("Rewarded interstitial ad failed to load.");
                return;
            }
            PrintStatus("Rewarded interstitial ad loaded.");
            ad->fullScreenOpened.subscribe(guarded([this] { PrintStatus("Rewarded interstitial ad opening."); }));
            // Closing clears the flag that RewardedAdShowMultiple sets and starts the next load,
            // whether or not a reward was earned.
            ad->fullScreenClosed.subscribe(guarded([this] {
                PrintStatus("Rewarded interstitial ad closed.");
                otherAdsShowingBool = false;
                RequestAndLoadRewardedInterstitialAd();
            }));
            subscribeFullScreen(*ad, kRewardedTexts);
            onMain([this, ad] { rewardedInterstitialAd = ad; });
        }));
}

// Reports through kRewardWatched. kRewardNoAd is written at once on a lower device, offline or
// with no ad loaded; kRewardEarned comes later, from the reward handler. An ad closed without a
// reward writes neither, so the value stays as it was.
void AdsCallerManager::RewardedAdShowMultiple() {
    PrefsStore& prefs = world().prefs();
    if (prefs.getInt(keys::kLowerDevice) == 0 && online()) {
        if (rewardedInterstitialAd) {
            otherAdsShowingBool = true;
            rewardedInterstitialAd->show(guarded([this](const ads::Reward&) {
                onMain([this] {
                    world().prefs().setInt(keys::kRewardWatched, keys::kRewardEarned);
                    RequestAndLoadRewardedInterstitialAd();
                });
            }));
            // Leaves before the line that clears otherAdsShowingBool: the flag has to stay set
            // until the ad's closed handler runs.
            return;
        }
        prefs.setInt(keys::kRewardWatched, keys::kRewardNoAd);
        RequestAndLoadRewardedInterstitialAd();
    } else {
        prefs.setInt(keys::kRewardWatched, keys::kRewardNoAd);
    }
    otherAdsShowingBool = false;
}

// Adcounter picks the payment: with kCashDB at 200, option 0 makes it 700 and option 1 makes it
// 1200, while any other value pays nothing. The money is added when the reward is reported, not
// when the ad is shown.
void AdsCallerManager::RewardedAdShow_Menu(int Adcounter) {
    World& w = world();
    if (w.prefs().getInt(keys::kLowerDevice) != 0) {
        otherAdsShowingBool = false;
        return;
    }
    if (servicesOff()) return;
    if (online()) {
        if (rewardedInterstitialAd) {
            // The option this show pays; 2 once paid, so a second report pays nothing.
            auto option = std::make_shared<int>(Adcounter);
            rewardedInterstitialAd->show(guarded([this, option](const ads::Reward& reward) {
                PrintStatus(fmt::format("Rewarded interstitial granded a reward: {}", reward.amount));
                // The balance is read and then written, so it is done on the main thread. Two
                // reports run there one after the other, and the second sees the option the first
                // has already changed.
                onMain([this, option] {
                    World& w = world();
                    // The reward counts only while build index 1 is active. If another scene has
                    // taken over by the time this runs, nothing is paid and the option stays
                    // unspent.
                    if (activeBuildIndex(w) != 1) return;
                    PrefsStore& prefs = w.prefs();
                    if (*option == 0) {
                        prefs.setInt(keys::kCashDB, prefs.getInt(keys::kCashDB) + 500);
                        prefs.setInt(keys::kRewardWatched, keys::kRewardEarned);
                    } else if (*option == 1) {
                        prefs.setInt(keys::kCashDB, prefs.getInt(keys::kCashDB) + 1000);
                        prefs.setInt(keys::kRewardWatched, keys::kRewardNoAd);
                    } else {
                        return;
                    }
                    *option = 2;
                });
            }));
            return;
        }
        PrintStatus("Rewarded interstitial ad is not ready yet.");
        RequestAndLoadRewardedInterstitialAd();
        otherAdsShowingBool = false;
        return;
    }
    if (activeBuildIndex(w) == 1) w.prefs().setInt(keys::kRewardWatched, keys::kRewardOffline);
    RequestAndLoadRewardedInterstitialAd();
    otherAdsShowingBool = false;
}

// ---- app-open ad ---------------------------------------------------------------------------

void AdsCallerManager::RequestAndLoadAppOpenAd() {
    // The old ad goes before anything is requested, so IsAppOpenAdAvailable is false from here
    // until a new ad is stored, and stays false if the load fails.
    DestroyAppOpenAd();
    if (!service_) return;
    service_->loadAppOpen(
        activeIds.appOpenId, ads::ScreenOrientation::LandscapeLeft, CreateAdRequest(),
        guarded([this](std::shared_ptr<ads::AppOpenAd> ad, std::optional<ads::AdError> error) {
            if (error) {
                PrintStatus("App open ad failed to load with error: " + error->message);
                return;
            }
            if (!ad) {
                PrintStatus("App open ad failed to load.");
                return;
            }
            PrintStatus("App Open ad loaded. Please background the app and return.");
            // The lifetime runs from the ad's arrival, not from the later moment when the main
            // thread stores it.
            const LocalTime expires = std::chrono::system_clock::now() + APPOPEN_TIMEOUT;
            ad->fullScreenOpened.subscribe(guarded([this] {
                PrintStatus("App open ad opened.");
                isShowingAppOpenAd = true;
            }));
            ad->fullScreenClosed.subscribe(guarded([this] {
                PrintStatus("App open ad closed.");
                isShowingAppOpenAd = false;
            }));
            subscribeFullScreen(*ad, kAppOpenTexts);
            // Ad and expiry are stored in one action, so IsAppOpenAdAvailable cannot pair a new ad
            // with the time of an old one.
            onMain([this, ad, expires] {
                appOpenAd = ad;
                appOpenExpireTime = expires;
            });
        }));
}

// An ad past its expiry counts as absent even if it could still be shown; ShowAppOpenAd then
// replaces it.
bool AdsCallerManager::IsAppOpenAdAvailable() const {
    return appOpenAd && appOpenAd->canShow() && std::chrono::system_clock::now() < appOpenExpireTime;
}

void AdsCallerManager::ShowAppOpenAd() {
    // While an ad is open a second call must not get to the load below, which would destroy the ad
    // on the screen.
    if (isShowingAppOpenAd) return;
    // A call either shows or loads. One that finds no usable ad shows nothing, and the ad it
    // requests waits for a later call.
    if (IsAppOpenAdAvailable()) appOpenAd->show();
    else RequestAndLoadAppOpenAd();
}

void AdsCallerManager::DestroyAppOpenAd() {
    if (!appOpenAd) return;
    appOpenAd->destroy();
    // The handle is emptied as well as destroyed, so a repeated call does nothing.
    appOpenAd.reset();
}

} // namespace rr
