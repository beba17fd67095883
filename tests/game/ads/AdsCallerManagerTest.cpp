/*
 * Drives the ad manager as the game does: a test writes an integer request into the preferences,
 * steps frames so the manager's poll serves it, and reads the answer from the preferences, the log
 * and the manager's own flags. The fixture's service answers loads at once, so results depend only
 * on the number of frames stepped. A request that needs a loaded ad comes after startUp(), while
 * consent, network state and screen size are set before the step that reads them. Closing an ad
 * goes through its on-screen button and takes a further frame to reach the manager.
 */
#include "game/ads/AdsCallerManager.h"

#include <gtest/gtest.h>

#include "engine/scene/Registry.h"
#include "engine/ui/UiModule.h"
#include "kit/ads/house/HouseAds.h"
#include "engine/scene/SceneManager.h"
#include "game/ads/AdsAppStateEvents.h"
#include "game/ads/register.h"
#include "game/common/PrefsKeys.h"
#include "tests/game/ads/AdsFixture.h"

namespace rr::test {
namespace {

TEST(AdsCallerManager, StartsUpAndKeepsOneAdOfEachFormat) {
    AdsFixture f;
    AdsCallerManager& m = f.addManager();
    // Two frames fall short of the start-up delay, so nothing may be loaded yet.
    f.tw.frames(2);
    EXPECT_FALSE(m.hasInterstitial());
    f.startUp();
    EXPECT_EQ(m.statusText, "App Open ad loaded. Please background the app and return.");
    EXPECT_TRUE(m.hasInterstitial());
    EXPECT_TRUE(m.hasRewarded());
    EXPECT_TRUE(m.hasAppOpen());
    EXPECT_TRUE(m.bannerView && m.RectangleBanner && m.SmallBanner);
    EXPECT_EQ(f.pref(keys::kAdScreenShow), 1);
    // Three banners exist, but only one line about a loaded banner is written.
    EXPECT_EQ(f.logCount("Banner ad loaded."), 1u);
    // The main banner shows; the rectangle and the small banner wait hidden.
    auto& s = AdsCallerManager::shared(*f.tw);
    // A counter stands at 2 once its banner has been dealt with; it stays at 0 when every load
    // fails.
    EXPECT_EQ(s.BannerAdCounter, 2);
    EXPECT_EQ(s.BannerAdCounter_2, 2);
    EXPECT_EQ(s.SmallBannerAdCounter_3, 2);
    // The rewarded ad's line comes first in the log and the app open ad's text is the last status,
    // which fixes both ends of the loading order.
    EXPECT_EQ(f.tw.log.captured().front(), "Rewarded interstitial ad loaded.");
}

TEST(AdsCallerManager, ServesOneInterstitialFlagPerFrameInOrderAndTheRewardBeside) {
    AdsFixture f;
    f.addManager();
    f.startUp();
    f.set(keys::kPauseAdCall, 1);
    f.set(keys::kLvlFailedAdCall, 1);
    f.set(keys::kLvlCompleteAdCall, 2);  // any other value is left alone
    f.set(keys::kRewardAdCall, 1);
    f.tw.frames(1);
    // Both interstitial flags are set, yet only the pause flag is cleared in this frame; the
    // failed-level flag waits for the next. The reward flag is served apart from them, in the same
    // frame as the pause flag.
    EXPECT_EQ(f.pref(keys::kPauseAdCall), 0);
    EXPECT_EQ(f.pref(keys::kLvlFailedAdCall), 1);
    EXPECT_EQ(f.pref(keys::kRewardAdCall), 0);
    f.tw.frames(1);
    EXPECT_EQ(f.pref(keys::kLvlFailedAdCall), 0);
    EXPECT_EQ(f.pref(keys::kLvlCompleteAdCall), 2);
}

TEST(AdsCallerManager, RewardRoundTripPaysOnlyWhenWatchedToTheEnd) {
    AdsFixture f;
    AdsCallerManager& m = f.addManager();
    f.startUp();
    f.set(keys::kRewardAdCall, 1);
    f.tw.frames(1);
    ASSERT_TRUE(f.fullScreenShown());
    EXPECT_TRUE(m.otherAdsShowingBool);
    f.tw.frames(60);
    EXPECT_EQ(f.pref(keys::kRewardWatched), 0);
    // With the 60 frames already stepped this is one second more than the full watching time, so
    // the reward is due before the ad is closed.
    f.tw.frames(static_cast<int>(ads::HouseAdService::kRewardSeconds * 60));
    EXPECT_EQ(f.pref(keys::kRewardWatched), keys::kRewardEarned);
    f.closeAd();
    f.tw.frames(1);
    EXPECT_FALSE(f.fullScreenShown());
    EXPECT_FALSE(m.otherAdsShowingBool);
    EXPECT_EQ(f.logCount("Rewarded interstitial ad closed."), 1u);
    EXPECT_TRUE(m.hasRewarded());  // reloaded

    // Closed early: nothing is paid.
    f.set(keys::kRewardWatched, 0);
    // The answer of the first round was put back to 0 above; otherwise the old payout would hide
    // whether this round paid.
    f.set(keys::kRewardAdCall, 1);
    f.tw.frames(30);
    ASSERT_TRUE(f.fullScreenShown());
    f.closeAd();
    // More than six seconds pass after the early close, to catch a payout that arrives late.
    f.tw.frames(400);
    EXPECT_EQ(f.pref(keys::kRewardWatched), 0);
}

TEST(AdsCallerManager, ASecondManagerResetsTheRewardAndDestroysItself) {
    AdsFixture f;
    AdsCallerManager& first = f.addManager();
    f.startUp();
    f.set(keys::kRewardWatched, 1);
    f.set(keys::kNpa, 1);
    AdsCallerManager& second = f.addManager();
    // The second manager has read the stored consent and reset the reward as soon as it is added,
    // before any frame runs.
    EXPECT_EQ(second.npaValue, 1);
    EXPECT_EQ(f.pref(keys::kRewardWatched), 0);
    // The reference `second` must not be used after the next frame, which destroys its object. The
    // Ref is taken beforehand because it can be asked whether its target still exists.
    Ref<AdsCallerManager> gone(&second);
    f.tw.frames(1);
    EXPECT_FALSE(gone);
    EXPECT_EQ(AdsCallerManager::Instance(*f.tw), &first);
    EXPECT_TRUE(first.hasInterstitial());
}

TEST(AdsCallerManager, RequestsFollowTheStoredConsent) {
    AdsFixture f;
    // Stored before the manager is added, because the manager takes its own copy at that moment
    // and the extra is built from that copy.
    f.set(keys::kNpa, 1);
    AdsCallerManager& m = f.addManager();
    ads::AdRequest r = m.CreateAdRequest();
    EXPECT_TRUE(r.keywords.empty());
    EXPECT_EQ(r.extras.at("npa"), "1");
    // The consent is the opposite of the stored value: 1 gives false, 0 gives true.
    EXPECT_EQ(f.service->secondNetworkConsent().get("gdpr.consent"), false);
    EXPECT_EQ(f.service->secondNetworkConsent().get("privacy.consent"), false);
    // A change during the run switches the keyword and the consent; the extra keeps its value.
    f.set(keys::kNpa, 0);
    // No frame runs after the change, so it is the call itself that reads the preference again and
    // updates the consent.
    r = m.CreateAdRequest();
    EXPECT_EQ(r.keywords, std::vector<std::string>{"game"});
    EXPECT_EQ(r.extras.at("npa"), "1");
    EXPECT_EQ(f.service->secondNetworkConsent().get("gdpr.consent"), true);
}

TEST(AdsCallerManager, SwitchesAndTheNetworkTurnFormatsOff) {
    struct Case {
        const char* name;
        const char* key;
        bool online;
        bool appOpenLoads;
    };
    // The stored switch turns off everything but the app open ad, while being offline turns that
    // off too. A null key means that no switch is stored for the case.
    for (const Case& c : {Case{"PServicesDB", keys::kPServices, true, true}, Case{"offline", nullptr, false, false}}) {
        SCOPED_TRACE(c.name);
        AdsFixture f;
        if (c.key) f.set(c.key, 1);
        f.tw.platform.setOnline(c.online);
        AdsCallerManager& m = f.addManager();
        f.startUp();
        EXPECT_FALSE(m.hasInterstitial());
        EXPECT_FALSE(m.hasRewarded());
        EXPECT_FALSE(m.bannerView || m.RectangleBanner || m.SmallBanner);
        EXPECT_EQ(m.hasAppOpen(), c.appOpenLoads);
        // A rewarded request finds no ad and answers at once; nothing shows, nothing waits.
        f.set(keys::kRewardAdCall, 1);
        f.tw.frames(1);
        // The scene that asked is waiting for an answer, so a missing ad must give one of its own
        // and not leave the value at 0.
        EXPECT_EQ(f.pref(keys::kRewardWatched), keys::kRewardNoAd);
        EXPECT_FALSE(f.fullScreenShown());
    }
    AdsFixture offline;
    offline.tw.platform.setOnline(false);
    offline.addManager();
    offline.startUp();
    // The single error line shows that the app open load is attempted even when offline, and is
    // not repeated.
    EXPECT_EQ(offline.logCount("App open ad failed to load with error: Network error: the internet is not reachable"), 1u);
}

TEST(AdsCallerManager, ABannerThatKeepsFailingIsRequestedThreeTimes) {
    AdsFixture f(ads::HouseAdMode::FailAll);
    AdsCallerManager& m = f.addManager();
    f.startUp();
    // Extra frames after start-up give a fourth request time to appear if the limit did not hold.
    f.tw.frames(5);
    EXPECT_EQ(m.Bannercounter_1, 3);
    EXPECT_EQ(m.Bannercounter_2, 3);
    EXPECT_EQ(m.Bannercounter_3, 3);
    // Three banners with three requests each would make nine lines; the log holds three.
    EXPECT_EQ(f.logCount("Banner ad failed to load with error: No fill: the house service is set to fail every load"), 3u);
    EXPECT_EQ(AdsCallerManager::shared(*f.tw).BannerAdCounter, 0);
}

TEST(AdsCallerManager, AnInterstitialShowsOnceThenTheNextRequestLoadsAgain) {
    AdsFixture f;
    AdsCallerManager& m = f.addManager();
    f.startUp();
    f.set(keys::kLvlCompleteAdCall, 1);
    f.tw.frames(1);
    ASSERT_TRUE(f.fullScreenShown());
    EXPECT_EQ(f.logCount("Interstitial ad opening."), 1u);
    f.set(keys::kPauseAdCall, 1);
    f.tw.frames(1);
    // The shown ad cannot show again: the request started a load instead.
    EXPECT_EQ(f.logCount("Interstitial ad loaded."), 2u);
    EXPECT_FALSE(m.otherAdsShowingBool);
    f.closeAd();
    f.tw.frames(1);
    EXPECT_EQ(f.logCount("Interstitial ad closed."), 1u);
    EXPECT_FALSE(f.fullScreenShown());
}

TEST(AdsCallerManager, AnExpiredAppOpenAdIsReplacedNotShown) {
    AdsFixture f;
    AdsCallerManager& m = f.addManager();
    f.startUp();
    // Moving the expiry one second into the past makes the loaded ad stale without waiting for it
    // to age.
    m.appOpenExpireTime = std::chrono::system_clock::now() - std::chrono::seconds(1);
    EXPECT_FALSE(m.IsAppOpenAdAvailable());
    // The stale ad starts a load and nothing is shown, even though the replacement arrives right
    // away. It takes a second call to show it.
    m.ShowAppOpenAd();
    f.tw.frames(1);
    EXPECT_FALSE(f.fullScreenShown());
    EXPECT_TRUE(m.IsAppOpenAdAvailable());
    m.ShowAppOpenAd();
    f.tw.frames(1);
    EXPECT_TRUE(f.fullScreenShown());
    EXPECT_TRUE(m.isShowingAppOpenAd);
    m.ShowAppOpenAd();  // nothing while it shows
    f.closeAd();
    f.tw.frames(1);
    EXPECT_FALSE(m.isShowingAppOpenAd);
    // A single closed line shows that the call made while the ad was up did not open it again.
    EXPECT_EQ(f.logCount("App open ad closed."), 1u);
}

TEST(AdsCallerManager, WhichBannersAreRequested) {
    struct Case {
        const char* name;
        bool useBanner, useRectangle;
        Vec2 screen;
        bool main, rectangle;
    };
    const Case cases[] = {
        {"both on, big screen", true, true, {1280, 720}, true, true},
        {"both on, 799 wide", true, true, {799, 600}, true, false},
        {"rectangle only: nothing", false, true, {1280, 720}, false, false},
        {"main only", true, false, {1280, 720}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsFixture f;
        // The screen size has to be known before start-up, which uses it to decide whether a
        // rectangle is requested.
        f.tw->addModule<UiModule>(*f.tw).setVirtualScreenSize(c.screen);
        AdsCallerManager& m = f.addManager(c.useBanner, c.useRectangle);
        f.startUp();
        EXPECT_EQ(static_cast<bool>(m.bannerView), c.main);
        // The small banner comes and goes with the main one and has no setting of its own here.
        EXPECT_EQ(static_cast<bool>(m.SmallBanner), c.main);
        EXPECT_EQ(static_cast<bool>(m.RectangleBanner), c.rectangle);
        // The counter of a rectangle the screen had no room for is settled by the poll.
        if (c.useBanner && c.useRectangle) {
            EXPECT_EQ(AdsCallerManager::shared(*f.tw).BannerAdCounter_2, 2);
        }
        m.ShowBanner_2();
        // Without a rectangle the first operand is already false, so the null pointer is never
        // followed and the result still matches the expected false.
        EXPECT_EQ(m.RectangleBanner && static_cast<ads::HouseBanner&>(*m.RectangleBanner).showing(), c.rectangle);
        if (c.main) {
            EXPECT_TRUE(static_cast<ads::HouseBanner&>(*m.bannerView).showing());
            EXPECT_FALSE(static_cast<ads::HouseBanner&>(*m.SmallBanner).showing());
        }
    }
}

// The menu's fixed payouts pay only in the scene of build index 1 (the ads fixture scene there).
TEST(AdsCallerManager, MenuPayoutsInTheSceneOfBuildIndexOne) {
    struct Case {
        int option;
        bool online;
        int cashDB, rewardWatched;
    };
    // Option 1 pays 1000 and leaves the "no ad" answer, option 0 pays 500 and leaves the "earned"
    // one. Offline, option 0 pays nothing and answers that it was offline.
    for (const Case& c : {Case{1, true, 1000, keys::kRewardNoAd}, Case{0, true, 500, keys::kRewardEarned},
                          Case{0, false, 0, keys::kRewardOffline}}) {
        SCOPED_TRACE(c.option);
        AdsFixture f;
        Registry registry;
        registerAdsTypes(registry);
        auto& scenes = f.tw->addModule<SceneManager>(*f.tw, registry, std::string(RR_TEST_DATA_DIR) + "/../../app/ads");
        // The scene brings its own manager, which is why the test looks it up through Instance()
        // and does not add one.
        ASSERT_TRUE(scenes.loadSceneNow(1));
        f.startUp();
        // Set only after start-up, so the ads were loaded while online and it is the menu call
        // that meets the missing network.
        f.tw.platform.setOnline(c.online);
        AdsCallerManager* m = AdsCallerManager::Instance(*f.tw);
        ASSERT_NE(m, nullptr);
        m->RewardedAdShow_Menu(c.option);
        f.tw.frames(static_cast<int>(ads::HouseAdService::kRewardSeconds * 60) + 5);
        EXPECT_EQ(f.pref(keys::kCashDB), c.cashDB);
        EXPECT_EQ(f.pref(keys::kRewardWatched), c.rewardWatched);
        if (c.online) {
            EXPECT_EQ(f.logCount("Rewarded interstitial granded a reward: 1"), 1u);
            f.closeAd();
        }
    }
}

TEST(AdsCallerManager, TheAppComingBackShowsTheAppOpenAdThroughTheSceneWiring) {
    AdsFixture f;
    Registry registry;
    registerAdsTypes(registry);
    f.tw->addModule<SceneManager>(*f.tw, registry, RR_TEST_DATA_DIR);
    AdsCallerManager& m = f.addManager(false, false);
    auto* relay = m.gameObject().addComponent<AdsAppStateEvents>();
    // The component and the method are named by strings, so renaming either is noticed only when
    // this test runs, not when it is compiled.
    relay->onForeground.calls.push_back({Ref<GameObject>(&m.gameObject()), "AdsCallerManager", "ShowAppOpenAd", {}});
    f.startUp();
    f.service->appStateChanged(ads::AppState::Background);
    f.tw.frames(1);
    // Going to the background must not show the ad; only the return does.
    EXPECT_FALSE(f.fullScreenShown());
    f.service->appStateChanged(ads::AppState::Foreground);
    f.tw.frames(1);
    EXPECT_TRUE(f.fullScreenShown());
    EXPECT_EQ(f.logCount("App open ad opened."), 1u);
}

} // namespace
} // namespace rr::test
