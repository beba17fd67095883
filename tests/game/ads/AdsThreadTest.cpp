// The ad service's thread raising callbacks while the main thread runs frames: built with
// ThreadSanitizer (scripts/test.sh), this shows the manager's handlers share nothing unsound.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/ui/Button.h"
#include "game/ads/AdsCallerManager.h"
#include "kit/ads/house/HouseAdService.h"
#include "game/common/PrefsKeys.h"
#include "tests/support/TestWorld.h"

namespace rr::test {
namespace {

// Ads that do nothing themselves; the test's thread raises their events.
template <class Base>
struct StressAd : Base {
    // The manager is never refused an ad as used up, so requests keep reaching show() for the
    // whole run.
    bool canShow() const override { return true; }
    void destroy() override {}
};
struct StressInterstitial : StressAd<ads::InterstitialAd> {
    void show() override {}
};
struct StressAppOpen : StressAd<ads::AppOpenAd> {
    void show() override {}
};
struct StressRewarded : StressAd<ads::RewardedInterstitialAd> {
    void show(std::function<void(const ads::Reward&)> earned) override {
        // show() runs on the main thread while earn() runs on the network thread, so the callback
        // is handed over under the lock.
        std::lock_guard lock(mutex);
        this->earned = std::move(earned);
    }
    void earn() {
        std::function<void(const ads::Reward&)> e;
        {
            std::lock_guard lock(mutex);
            // Copied, not moved, so one show can be rewarded many times. The call is made after
            // the lock is released, so a callback that leads back to show() cannot deadlock.
            // Before the first show the copy is empty and nothing happens.
            e = earned;
        }
        if (e) e(ads::Reward{"coins", 1});
    }
    std::mutex mutex;
    std::function<void(const ads::Reward&)> earned;
};
struct StressBanner : ads::BannerView {
    // Loading answers nothing; a banner's events come only from raise().
    void load(const ads::AdRequest&) override {}
    void show() override {}
    void hide() override {}
    void destroy() override {}
};

// Answers every load at once on the thread that asks, and keeps the ads it handed out.
class StressService : public ads::AdService {
public:
    explicit StressService(World& w) : executor_(w.executorHandle()) {}
    void initialize(InitCallback done) override { done({}); }
    std::shared_ptr<ads::BannerView> createBanner(const std::string&, ads::AdSize, ads::AdPosition) override {
        auto b = std::make_shared<StressBanner>();
        std::lock_guard lock(mutex_);
        // Each new banner replaces the one before, so events reach only the latest.
        banner_ = b;
        return b;
    }
    void loadInterstitial(const std::string&, const ads::AdRequest&, ads::LoadCallback<ads::InterstitialAd> done) override {
        auto ad = std::make_shared<StressInterstitial>();
        // The callback runs before the lock is taken, since it may lead to another load and the
        // mutex cannot be locked twice by one thread. It also means the ad is stored, and so open
        // to raise(), only after the manager has received it.
        done(ad, std::nullopt);
        std::lock_guard lock(mutex_);
        interstitial_ = ad;
    }
    void loadRewardedInterstitial(const std::string&, const ads::AdRequest&,
                                  ads::LoadCallback<ads::RewardedInterstitialAd> done) override {
        auto ad = std::make_shared<StressRewarded>();
        done(ad, std::nullopt);
        std::lock_guard lock(mutex_);
        rewarded_ = ad;
    }
    void loadAppOpen(const std::string&, ads::ScreenOrientation, const ads::AdRequest&,
                     ads::LoadCallback<ads::AppOpenAd> done) override {
        auto ad = std::make_shared<StressAppOpen>();
        done(ad, std::nullopt);
        std::lock_guard lock(mutex_);
        appOpen_ = ad;
    }
    MainThreadExecutor& mainThreadExecutor() override { return *executor_; }
    // The listener is dropped: this service never reports a change of the app's state.
    int subscribeAppState(AppStateListener) override { return 1; }
    void unsubscribeAppState(int) override {}

    // One callback of a kind picked by `i`, as a network's thread would raise it.
    void raise(int i) {
        std::shared_ptr<StressInterstitial> in;
        std::shared_ptr<StressRewarded> rw;
        std::shared_ptr<StressAppOpen> ao;
        std::shared_ptr<StressBanner> bn;
        {
            // The copies keep each ad alive while its event is raised, even if a reload replaces
            // it meanwhile. The lock covers the copying alone, because case 4 loads again and that
            // load takes the same mutex.
            std::lock_guard lock(mutex_);
            in = interstitial_, rw = rewarded_, ao = appOpen_, bn = banner_;
        }
        // All four must have been handed out before the first call, as the pointers are followed
        // without a check. Each kind gets every tenth callback.
        switch (i % 10) {
        case 0: in->fullScreenOpened.raise(); break;
        case 1: in->fullScreenClosed.raise(); break;
        // The index serves as the amount, so the first paid event carries the value 2.
        case 2: in->paid.raise(ads::AdValue{"EUR", i}); break;
        case 3: rw->fullScreenOpened.raise(); break;
        case 4: rw->fullScreenClosed.raise(); break;  // reloads from this thread
        case 5: rw->earn(); break;
        case 6: ao->fullScreenOpened.raise(); break;
        case 7: ao->fullScreenClosed.raise(); break;
        case 8: bn->loaded.raise(); break;
        case 9: bn->failedToLoad.raise(ads::AdError{ads::AdError::NoFill, "none"}); break;
        }
    }

private:
    std::shared_ptr<MainThreadExecutor> executor_;
    std::mutex mutex_;
    std::shared_ptr<StressInterstitial> interstitial_;
    std::shared_ptr<StressRewarded> rewarded_;
    std::shared_ptr<StressAppOpen> appOpen_;
    std::shared_ptr<StressBanner> banner_;
};

TEST(AdsThreads, HundredThousandServiceCallbacksWhileFramesRun) {
    TestWorld tw;
    auto service = std::make_shared<StressService>(*tw);
    ads::installAdService(*tw, service);
    GameObject& o = tw->createObject("AdsManager");
    auto* m = o.addComponent<AdsCallerManager>();
    m->UseBanner = true;
    tw.frames(20);
    // Checked before the thread starts, for two reasons: the callbacks need these ads, and a
    // failed ASSERT returns from the test, which would end the whole process if a running thread
    // had not been joined.
    ASSERT_TRUE(m->hasInterstitial() && m->hasRewarded() && m->hasAppOpen());

    constexpr int kCallbacks = 100000;
    std::atomic<bool> done{false};
    std::thread network([&] {
        for (int i = 0; i < kCallbacks; ++i) service->raise(i);
        done = true;
    });
    int frames = 0;
    while (!done) {
        // The scenes' side: mailbox requests, served by the poll on this thread.
        tw.prefs.setInt(frames % 2 ? keys::kPauseAdCall : keys::kLvlCompleteAdCall, 1);
        tw.prefs.setInt(keys::kRewardAdCall, 1);
        tw.frames(1);
        // Plays the scene that collects its reward, so that later payouts have a cleared value to
        // write to.
        if (tw.prefs.getInt(keys::kRewardWatched) == keys::kRewardEarned) tw.prefs.setInt(keys::kRewardWatched, 0);
        ++frames;
    }
    network.join();
    // After the join no new callback can arrive, so these frames work off what is still queued for
    // the main thread.
    tw.frames(2);
    EXPECT_GT(frames, 0);
    // The status and the log must agree on the last message, although messages came from two
    // threads.
    EXPECT_EQ(m->statusText, tw.log.captured().back());
    size_t opened = 0;
    for (const std::string& l : tw.log.captured()) opened += l == "Interstitial ad opening.";
    // One callback in ten opens an interstitial, so exactly 10000 lines are due: none lost, none
    // doubled.
    EXPECT_EQ(opened, static_cast<size_t>(kCallbacks / 10));
    EXPECT_TRUE(tw.log.contains("Interstitial ad received a paid event. (currency: EUR, value: 2"));
    // Destroying the manager while nothing is pending closes its gate for good.
    tw->destroy(o);
    tw.frames(1);
    // The service still owns the interstitial, so its event can be raised after the manager is
    // gone.
    service->raise(0);
    EXPECT_EQ(opened, static_cast<size_t>(kCallbacks / 10));
}

// Steps frames until `done` or three seconds of real time.
template <class Pred>
bool framesUntil(TestWorld& tw, Pred done) {
    for (int i = 0; i < 300 && !done(); ++i) {
        tw.frames(1);
        // Stepping frames only advances the test world; the ad threads need real time to answer.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Asked once more, so that an answer arriving during the last sleep still counts.
    return done();
}

TEST(HouseAdThreads, AShownAdAnswersOnItsOwnThreadEvenOnceNothingElseHoldsIt) {
    TestWorld tw;
    auto service = ads::HouseAdService::install(*tw, ads::HouseAdMode::House, {{"Flying mode", "Wings"}}, 3);
    const auto mainId = std::this_thread::get_id();
    std::mutex mutex;
    std::shared_ptr<ads::InterstitialAd> loaded;
    // offMain starts true and is cleared by a checked callback that finds itself on the main
    // thread; one such call is enough to fail the test.
    std::atomic<bool> offMain{true}, opened{false}, closed{false};
    service->loadInterstitial("unit", {}, [&](std::shared_ptr<ads::InterstitialAd> ad, std::optional<ads::AdError>) {
        if (std::this_thread::get_id() == mainId) offMain = false;
        ad->fullScreenOpened.subscribe([&] { opened = true; });
        ad->fullScreenClosed.subscribe([&] {
            if (std::this_thread::get_id() == mainId) offMain = false;
            closed = true;
        });
        // The ad is published last, when both handlers are subscribed, so the main thread cannot
        // show it before they can hear it.
        std::lock_guard lock(mutex);
        loaded = ad;
    });
    ASSERT_TRUE(framesUntil(tw, [&] { std::lock_guard lock(mutex); return loaded != nullptr; }));
    std::shared_ptr<ads::InterstitialAd> ad;
    {
        std::lock_guard lock(mutex);
        // Moving empties `loaded`, so the reset below gives up the test's last reference.
        ad = std::move(loaded);
    }
    ad->show();
    EXPECT_FALSE(ad->canShow());
    ad.reset();  // only the screen holds it now
    ASSERT_TRUE(framesUntil(tw, [&] { return opened.load(); }));
    // The click is made on the main thread, yet the closed event must arrive on another one.
    tw->find("HouseAdClose")->getComponent<ui::Button>()->click();
    EXPECT_TRUE(framesUntil(tw, [&] { return closed.load(); }));
    EXPECT_TRUE(offMain);

    // Offline, a load fails with the network error, on its thread too.
    tw.platform.setOnline(false);
    // -1 means no answer yet and -2 an answer that is not a plain failure; any other value is the
    // error's own code.
    std::atomic<int> code{-1};
    service->loadRewardedInterstitial("unit", {}, [&](std::shared_ptr<ads::RewardedInterstitialAd> a, std::optional<ads::AdError> e) {
        code = !a && e ? e->code : -2;
    });
    EXPECT_TRUE(framesUntil(tw, [&] { return code.load() != -1; }));
    EXPECT_EQ(code.load(), ads::AdError::NetworkError);
    // The callbacks refer to locals of this test, so the service's threads must have ended before
    // it returns.
    EXPECT_TRUE(framesUntil(tw, [&] { return service->liveThreads() == 0; }));
}

} // namespace
} // namespace rr::test
