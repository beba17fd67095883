#pragma once
// The desktop's advertising service: house ads, promotional cards for the game's own content,
// shown in the window as UI objects. It behaves like a network's client: each load runs on a
// thread of its own and answers there after a short latency drawn from a seeded source, the
// ads' events come on that same thread, and nothing loads while the device is offline.
#include <chrono>
#include <memory>
#include <optional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "kit/ads/AdService.h"

namespace rr {
class World;
class Window;
} // namespace rr

namespace rr::ads {

class AdThread;
class HouseAdScreen;

// One promotional card: what it offers and a line about it.
struct HouseAdCard {
    std::string title;
    std::string body;
};

enum class HouseAdMode {
    House,   // as shipped: latency, offline failures
    FillAll, // every load filled at once, on the caller's thread (tests, the riding bot)
    FailAll, // every load fails at once
};
// "house", "fill", "fail"; false for anything else.
bool parseHouseAdMode(const std::string& text, HouseAdMode& out);

class HouseAdService : public AdService, public std::enable_shared_from_this<HouseAdService> {
public:
    // Seconds a rewarded ad counts down before it pays.
    static constexpr float kRewardSeconds = 5.0f;

    // Builds the service for `world`, installs it as the world's advertising service and, with
    // a window, follows the window to tell when the app comes back to the foreground.
    static std::shared_ptr<HouseAdService> install(World& world, HouseAdMode mode, std::vector<HouseAdCard> cards,
                                                   uint32_t seed, Window* window = nullptr);
    HouseAdService(World& world, HouseAdMode mode, std::vector<HouseAdCard> cards, uint32_t seed);
    ~HouseAdService() override;

    void initialize(InitCallback done) override;
    std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size, AdPosition position) override;
    void loadInterstitial(const std::string& unitId, const AdRequest& request, LoadCallback<InterstitialAd> done) override;
    void loadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                  LoadCallback<RewardedInterstitialAd> done) override;
    void loadAppOpen(const std::string& unitId, ScreenOrientation orientation, const AdRequest& request,
                     LoadCallback<AppOpenAd> done) override;
    MainThreadExecutor& mainThreadExecutor() override { return *executor_; }
    int subscribeAppState(AppStateListener listener) override;
    void unsubscribeAppState(int id) override;

    // The window (or a test) reports the app leaving or coming back. Main thread.
    void appStateChanged(AppState state);

    HouseAdMode mode() const { return mode_; }
    World& world() const { return world_; }
    // The UI object that shows this service's ads (created on install).
    HouseAdScreen* screen() const { return screen_.get(); }
    // A thread for one load and the ad it brings. The service keeps it until it has finished.
    std::shared_ptr<AdThread> newThread();
    // Drops the threads that have finished. Main thread, once a frame.
    void reapThreads();
    size_t liveThreads() const;

    // What a load will answer, decided when it is asked: from the device's reachability then,
    // the mode and the catalogue.
    struct Outcome {
        std::chrono::milliseconds latency{0};
        std::optional<AdError> error;
        HouseAdCard card;
    };
    Outcome decide();

private:
    template <class Ad, class Make>
    void load(LoadCallback<Ad> done, Make make);

    World& world_;
    const HouseAdMode mode_;
    const std::vector<HouseAdCard> cards_;
    std::shared_ptr<MainThreadExecutor> executor_;
    Ref<HouseAdScreen> screen_;
    mutable std::mutex mutex_;  // the random source and the threads; loads come from any thread
    Random random_;
    std::vector<std::shared_ptr<AdThread>> threads_;
    std::vector<std::pair<int, AppStateListener>> appListeners_;
    int nextListener_ = 1;
};

} // namespace rr::ads
