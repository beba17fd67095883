/*
 * Answers each request in two steps: decide() settles the result on the calling thread, then the
 * callback is posted to an AdThread made for that request and runs there after the chosen latency.
 * A load that succeeds hands its thread on to the ad it creates, while a failed load and
 * initialize() retire theirs. The mutex covers the random source and the thread list, which loads
 * on different threads share. Banner creation and the app-state listeners have no lock and belong
 * to the main thread.
 */
#include "kit/ads/house/HouseAdService.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "kit/ads/house/AdThread.h"
#include "kit/ads/house/HouseAdScreen.h"
#include "kit/ads/house/HouseAds.h"
#include "kit/ads/house/WindowAppState.h"

namespace rr::ads {

namespace {
// A network's client answers in a fraction of a second; so does the house service.
constexpr int kMinLatencyMs = 150;
// Inclusive: decide() passes this plus one, because the upper bound of range() is left out.
constexpr int kMaxLatencyMs = 600;
} // namespace

// On unknown text `out` keeps the value it had, so a caller can set a default first.
bool parseHouseAdMode(const std::string& text, HouseAdMode& out) {
    if (text == "house") out = HouseAdMode::House;
    else if (text == "fill") out = HouseAdMode::FillAll;
    else if (text == "fail") out = HouseAdMode::FailAll;
    else return false;
    return true;
}

std::shared_ptr<HouseAdService> HouseAdService::install(World& world, HouseAdMode mode, std::vector<HouseAdCard> cards,
                                                        uint32_t seed, Window* window) {
    // Must be owned by a shared_ptr: the load functions and createBanner() hand weak_from_this()
    // to the ads they make.
    auto service = std::make_shared<HouseAdService>(world, mode, std::move(cards), seed);
    GameObject& o = world.createObject("HouseAds");
    world.dontDestroyOnLoad(o);
    HouseAdScreen* screen = o.addComponent<HouseAdScreen>();
    // The screen gets only a weak pointer, so the UI object does not keep the service alive.
    screen->setService(service);
    // Set nowhere else. A service built through its constructor alone has no screen: its banners
    // are not added to one and its full-screen ads fail to show.
    service->screen_ = Ref<HouseAdScreen>(screen);
    if (window) followWindow(*window, service);
    installAdService(world, service);
    return service;
}

HouseAdService::HouseAdService(World& world, HouseAdMode mode, std::vector<HouseAdCard> cards, uint32_t seed)
    : world_(world), mode_(mode), cards_(std::move(cards)), executor_(world.executorHandle()), random_(seed) {}

HouseAdService::~HouseAdService() {
    // The list is swapped out under the lock and the threads are stopped after it is released, so
    // stop() never runs with the mutex held.
    std::vector<std::shared_ptr<AdThread>> threads;
    {
        std::lock_guard lock(mutex_);
        threads.swap(threads_);
    }
    for (auto& t : threads) t->stop();
}

std::shared_ptr<AdThread> HouseAdService::newThread() {
    // True for the fill and fail modes, the ones that answer at once.
    auto t = AdThread::start(mode_ != HouseAdMode::House);
    std::lock_guard lock(mutex_);
    // The list's share keeps the thread until reapThreads() finds it finished, even if the caller
    // lets go of its own.
    threads_.push_back(t);
    return t;
}

void HouseAdService::reapThreads() {
    std::vector<std::shared_ptr<AdThread>> done;
    {
        std::lock_guard lock(mutex_);
        // Running threads move to the front and finished ones to the back. With A running, B
        // finished and C running the order becomes A, C, B, and `split` points at B.
        auto split = std::stable_partition(threads_.begin(), threads_.end(), [](auto& t) { return !t->finished(); });
        done.assign(std::make_move_iterator(split), std::make_move_iterator(threads_.end()));
        threads_.erase(split, threads_.end());
    }
    // Joined here, outside the lock, after they ended.
}

size_t HouseAdService::liveThreads() const {
    std::lock_guard lock(mutex_);
    return threads_.size();
}

// The checks run in order: the fail mode, then the network, then an empty catalogue. An outcome
// with an error keeps its latency of zero, so failures are posted without a delay.
HouseAdService::Outcome HouseAdService::decide() {
    Outcome o;
    if (mode_ == HouseAdMode::FailAll) {
        o.error = AdError{AdError::NoFill, "No fill: the house service is set to fail every load"};
        return o;
    }
    if (!world_.platform().isOnline()) {
        o.error = AdError{AdError::NetworkError, "Network error: the internet is not reachable"};
        return o;
    }
    std::lock_guard lock(mutex_);
    if (cards_.empty()) {
        o.error = AdError{AdError::NoFill, "No fill: there is nothing to promote"};
        return o;
    }
    // Drawn only in House mode, so the same seed gives a different run of cards in fill mode,
    // where this draw is skipped.
    if (mode_ == HouseAdMode::House) o.latency = std::chrono::milliseconds(random_.range(kMinLatencyMs, kMaxLatencyMs + 1));
    // Needs the empty check above. With three cards the range is 0 to 3 with 3 left out, giving
    // index 0, 1 or 2.
    o.card = cards_[static_cast<size_t>(random_.range(0, static_cast<int>(cards_.size())))];
    return o;
}

void HouseAdService::initialize(InitCallback done) {
    auto thread = newThread();
    // Only the latency is used here. The call can still draw from the random source, so it shifts
    // which cards later loads get for a given seed.
    const Outcome o = decide();
    thread->post(
        [done = std::move(done)] {
            InitializationStatus status;
            status.adapters["house"] = {true, "House ads ready"};
            done(status);
        },
        o.latency);
    thread->retire();
}

template <class Ad, class Make>
void HouseAdService::load(LoadCallback<Ad> done, Make make) {
    auto thread = newThread();
    const Outcome o = decide();
    if (o.error) {
        thread->post([done = std::move(done), error = *o.error] { done(nullptr, error); }, o.latency);
        thread->retire();
        return;
    }
    // The thread is passed by copy because it is still needed for the post below. It is not
    // retired here: the ad posts its later events to it.
    std::shared_ptr<Ad> ad = make(thread, o.card);
    thread->post([done = std::move(done), ad] { done(ad, std::nullopt); }, o.latency);
}

void HouseAdService::loadInterstitial(const std::string&, const AdRequest&, LoadCallback<InterstitialAd> done) {
    load<InterstitialAd>(std::move(done), [this](auto thread, const HouseAdCard& card) {
        return std::make_shared<HouseInterstitial>(weak_from_this(), std::move(thread), card);
    });
}

void HouseAdService::loadRewardedInterstitial(const std::string&, const AdRequest&,
                                              LoadCallback<RewardedInterstitialAd> done) {
    load<RewardedInterstitialAd>(std::move(done), [this](auto thread, const HouseAdCard& card) {
        return std::make_shared<HouseRewarded>(weak_from_this(), std::move(thread), card);
    });
}

void HouseAdService::loadAppOpen(const std::string&, ScreenOrientation, const AdRequest&, LoadCallback<AppOpenAd> done) {
    load<AppOpenAd>(std::move(done), [this](auto thread, const HouseAdCard& card) {
        return std::make_shared<HouseAppOpen>(weak_from_this(), std::move(thread), card);
    });
}

std::shared_ptr<BannerView> HouseAdService::createBanner(const std::string&, AdSize size, AdPosition position) {
    RR_MAIN_THREAD_ONLY(world_.mainThread());
    // The screen is given a weak pointer, so the caller's share is what keeps the banner alive.
    auto banner = std::make_shared<HouseBanner>(weak_from_this(), size, position);
    if (HouseAdScreen* s = screen_.get()) s->addBanner(banner);
    return banner;
}

int HouseAdService::subscribeAppState(AppStateListener listener) {
    RR_MAIN_THREAD_ONLY(world_.mainThread());
    appListeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void HouseAdService::unsubscribeAppState(int id) {
    RR_MAIN_THREAD_ONLY(world_.mainThread());
    std::erase_if(appListeners_, [id](const auto& l) { return l.first == id; });
}

void HouseAdService::appStateChanged(AppState state) {
    RR_MAIN_THREAD_ONLY(world_.mainThread());
    // Iterates over a copy, so a listener may subscribe or unsubscribe while it is called. One
    // removed during the loop still gets this state.
    auto listeners = appListeners_;
    for (auto& [id, listener] : listeners) listener(state);
}

} // namespace rr::ads
