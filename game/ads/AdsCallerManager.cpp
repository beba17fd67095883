// The ad manager's lifetime, start-up, requests, switches, mailbox poll and status log.
#include "game/ads/AdsCallerManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/UiModule.h"
#include "game/common/PrefsKeys.h"

namespace rr {

// The strings are the names by which scenes reach these members. They must keep their exact
// spelling, or whatever a scene has wired to them no longer resolves.
void AdsCallerManager::describe(TypeInfo<AdsCallerManager>& t) {
    t.field("Use2ndBannerBool", &AdsCallerManager::Use2ndBannerBool)
        .field("UseBanner", &AdsCallerManager::UseBanner)
        .field("firstPlatformIds", &AdsCallerManager::firstPlatformIds)
        .field("secondPlatformIds", &AdsCallerManager::secondPlatformIds);
    t.method("DelaySett", &AdsCallerManager::DelaySett)
        .method("PauseAdCall", &AdsCallerManager::PauseAdCall)
        .method("LevelCompleteAdCall", &AdsCallerManager::LevelCompleteAdCall)
        .method("LevelFailedAdCall", &AdsCallerManager::LevelFailedAdCall)
        .method("InitBanner", &AdsCallerManager::InitBanner)
        .method("ShowBanner", &AdsCallerManager::ShowBanner)
        .method("HideBanner", &AdsCallerManager::HideBanner)
        .method("RequestBanner_2", &AdsCallerManager::RequestBanner_2)
        .method("ShowBanner_2", &AdsCallerManager::ShowBanner_2)
        .method("HideBanner_2", &AdsCallerManager::HideBanner_2)
        .method("InitSamllBanner", &AdsCallerManager::InitSamllBanner)
        .method("ShowSmallBanner", &AdsCallerManager::ShowSmallBanner)
        .method("HideSamllBanner", &AdsCallerManager::HideSamllBanner)
        .method("RequestInterstitial", &AdsCallerManager::RequestInterstitial)
        .method("RequestAndLoadRewardedInterstitialAd", &AdsCallerManager::RequestAndLoadRewardedInterstitialAd)
        .method("RewardedAdShowMultiple", &AdsCallerManager::RewardedAdShowMultiple)
        .method("RewardedAdShow_Menu", &AdsCallerManager::RewardedAdShow_Menu)
        .method("RequestAndLoadAppOpenAd", &AdsCallerManager::RequestAndLoadAppOpenAd)
        .method("ShowAppOpenAd", &AdsCallerManager::ShowAppOpenAd)
        .method("DestroyAppOpenAd", &AdsCallerManager::DestroyAppOpenAd);
    t.property("statusText", &AdsCallerManager::status)
        .property("hasInterstitial", &AdsCallerManager::hasInterstitial)
        .property("hasRewarded", &AdsCallerManager::hasRewarded)
        .property("hasAppOpen", &AdsCallerManager::hasAppOpen)
        .property("otherAdsShowingBool", &AdsCallerManager::otherAdsShowing);
}

// The instance and the banner counters hang on the World, so separate worlds do not share them.
AdsCallerManager::Shared& AdsCallerManager::shared(World& world) { return world.classWide<Shared>(); }

// Can be called before the manager's awake: it then searches the scene, adopts what it finds and
// keeps that object's root across scene loads. Null means the world has no manager. When the
// adopted manager wakes, it finds itself as the instance and changes nothing.
AdsCallerManager* AdsCallerManager::Instance(World& world) {
    Shared& s = shared(world);
    if (!s.instance) {
        AdsCallerManager* found = world.findObjectOfType<AdsCallerManager>();
        if (!found) return nullptr;
        s.instance = Ref<AdsCallerManager>(found);
        world.dontDestroyOnLoad(found->transform().root().gameObject());
    }
    return s.instance.get();
}

// ---- lifetime ------------------------------------------------------------------------------

void AdsCallerManager::awake() {
    World& w = world();
    // Set with service_ before anything else, as onMain posts with both and later steps rely on
    // it.
    self_ = Ref<Component>(this);
    service_ = ads::adService(w);
    npaValue = w.prefs().getInt(keys::kNpa);
    RammmSize = 1024;
    // A list that is too short gives empty ids: with three entries, slots 3 to 7 are empty
    // strings. The order of the list must match the order of the fields in AdUnitIds.
    const auto id = [this](size_t i) { return i < firstPlatformIds.size() ? firstPlatformIds[i] : std::string(); };
    activeIds = {id(0), id(1), id(2), id(3), id(4), id(5), id(6), id(7)};
    w.prefs().setInt(keys::kRewardWatched, keys::kRewardNone);

    Shared& s = shared(w);
    if (!s.instance) {
        s.instance = Ref<AdsCallerManager>(this);
        w.dontDestroyOnLoad(transform().root().gameObject());
    } else if (s.instance.get() != this) {
        // A second manager, such as one in a scene that is loaded again, removes its own object
        // and leaves the first in charge.
        w.destroy(gameObject());
    }
}

void AdsCallerManager::start() {
    Shared& s = shared(world());
    // A duplicate must not reset the counters of the manager in charge or initialize the service
    // again.
    if (s.instance.get() != this) return;
    s.BannerAdCounter = 0;
    s.BannerAdCounter_2 = 0;
    s.SmallBannerAdCounter_3 = 0;
    invoke(&AdsCallerManager::DelaySett, 0.2f);
}

void AdsCallerManager::onDestroy() {
    // Handlers on the service's threads finish first; none starts after this.
    gate_->close();
}

// Moves work from a service handler to the main thread. The service's own executor is used if
// there is a service, the world's otherwise, so PrintStatus works with ads off too.
void AdsCallerManager::onMain(std::function<void()> action) {
    MainThreadExecutor& executor = service_ ? service_->mainThreadExecutor() : world().executor();
    executor.post(self_, std::move(action));
}

// ---- start-up ------------------------------------------------------------------------------

void AdsCallerManager::DelaySett() {
    if (!service_) {
        PrintStatus("No advertising service: ads are off");
        return;
    }
    // Start-up continues from the completion handler: HandleInitCompleteAction posts startUp to
    // the main thread, whatever status was reported.
    service_->initialize(guarded([this](const ads::InitializationStatus& status) { HandleInitCompleteAction(status); }));
}

void AdsCallerManager::HandleInitCompleteAction(const ads::InitializationStatus&) {
    onMain([this] { startUp(); });
}

// Makes the first request for each format. The rewarded ad is left out on a lower device, and the
// rectangle needs both UseBanner and Use2ndBannerBool. The interstitial and the app-open ad depend
// on none of these switches.
void AdsCallerManager::startUp() {
    statusText = "Initialization complete.";
    if (world().prefs().getInt(keys::kLowerDevice) == 0) RequestAndLoadRewardedInterstitialAd();
    if (UseBanner) {
        InitBanner();
        if (Use2ndBannerBool) RequestBanner_2();
        InitSamllBanner();
    }
    RequestInterstitial();
    RequestAndLoadAppOpenAd();
}

// ---- requests and switches -----------------------------------------------------------------

ads::AdRequest AdsCallerManager::CreateAdRequest() {
    ads::AdRequestBuilder builder;
    // A kNpa of 0 means personal ads: consent is passed to the second network as true and the
    // keyword is added. With 1, consent is false, the keyword is left out, and the npa extra
    // carries the value awake read.
    const bool personal = world().prefs().getInt(keys::kNpa) == 0;
    if (service_) {
        service_->secondNetworkConsent().set("gdpr.consent", personal);
        service_->secondNetworkConsent().set("privacy.consent", personal);
    }
    if (personal) builder.addKeyword("game");
    builder.addExtra("npa", std::to_string(npaValue));
    return builder.build();
}

bool AdsCallerManager::servicesOff() const { return world().prefs().getInt(keys::kPServices) != 0; }

bool AdsCallerManager::online() const { return world().platform().isOnline(); }

bool AdsCallerManager::screenFitsRectangle() const {
    const UiModule* ui = world().module<UiModule>();
    // Without a UiModule a screen of 1280 by 720 is assumed, which fits. The limits are inclusive:
    // 800 by 480 passes, 799 by 480 does not.
    const Vec2 screen = ui ? ui->screenSize() : Vec2{1280, 720};
    return screen.x >= 800 && screen.y >= 480;
}

// Ad handlers may call this off the main thread, so the log is written at once but statusText
// changes only when the posted action runs.
void AdsCallerManager::PrintStatus(const std::string& message) {
    world().log().write(message);
    onMain([this, message] { statusText = message; });
}

void AdsCallerManager::PauseAdCall() { ShowInterstitial(); }
void AdsCallerManager::LevelCompleteAdCall() { ShowInterstitial(); }
void AdsCallerManager::LevelFailedAdCall() { ShowInterstitial(); }

// ---- the once-per-frame poll ---------------------------------------------------------------

void AdsCallerManager::update() {
    // A duplicate may still get an update; if it polled too, it would consume requests meant for
    // the manager in charge.
    if (shared(world()).instance.get() != this) return;
    pollMailbox();
}

// Settles the banner counters and answers the requests that other code leaves in the preferences
// as a 1.
void AdsCallerManager::pollMailbox() {
    World& w = world();
    Shared& s = shared(w);
    PrefsStore& prefs = w.prefs();
    // Taken on the first poll after a request, loaded or not. Setting 2 makes this happen once per
    // request, and tells the loaded handler not to hide the banner afterwards.
    if (s.BannerAdCounter == 1) {
        if (UseBanner && online()) ShowBanner();
        else HideBanner();
        s.BannerAdCounter = 2;
    }
    if (s.BannerAdCounter_2 == 1) {
        if (Use2ndBannerBool && RectangleBanner) HideBanner_2();
        s.BannerAdCounter_2 = 2;
    }
    // At most one interstitial request is answered per frame, in this order. If the pause and
    // level-failed keys are both 1, this frame clears the pause key and the next one takes the
    // other. A key is cleared even if no ad was ready, so it is not tried again.
    for (const char* key : {keys::kPauseAdCall, keys::kLvlCompleteAdCall, keys::kLvlFailedAdCall}) {
        if (prefs.getInt(key) != 1) continue;
        ShowInterstitial();
        prefs.setInt(key, 0);
        break;
    }
    // Clearing the key ends the request only; the outcome is in kRewardWatched, and an earned
    // reward may be written there many frames later.
    if (prefs.getInt(keys::kRewardAdCall) == 1) {
        RewardedAdShowMultiple();
        prefs.setInt(keys::kRewardAdCall, 0);
    }
}

} // namespace rr
