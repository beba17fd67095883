#include "game/menu/FirstLevelLoading.h"

#include "engine/core/GameObject.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/scene/TypeInfo.h"
#include "game/common/GameModes.h"
#include "game/common/PrefsKeys.h"

namespace rr {

namespace {
constexpr float kMenuWait = 5.0f;  // seconds of game time before the menu loads

void setShown(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}
} // namespace

void firstLevelLoading::describe(TypeInfo<firstLevelLoading>& t) {
    using F = firstLevelLoading;
    t.field("mainMenuLevelNo", &F::mainMenuLevelNo)
        .field("mainMenuNoLowEnd", &F::mainMenuNoLowEnd)
        .field("privacyPanel", &F::privacyPanel)
        .field("LoadingPanel", &F::LoadingPanel)
        .field("dataAgreementPanel", &F::dataAgreementPanel)
        .field("termsOfServicesLink", &F::termsOfServicesLink)
        .field("privacyPolicyLink", &F::privacyPolicyLink);
    t.method("activateLevel", &F::activateLevel)
        .method("activatePrivacyPanel", &F::activatePrivacyPanel)
        .method("GivePermission", &F::GivePermission)
        .method("openPrivacyPolicy", &F::openPrivacyPolicy)
        .method("openTermsOfServices", &F::openTermsOfServices);
}

void firstLevelLoading::start() {
    World& w = world();
    w.time().timeScale = 1;
    // The wait starts before the memory is recorded; the routine reads it only after the wait,
    // so the first launch already uses the fresh value.
    activateLevel();
    if (!w.prefs().hasKey(keys::kRamCheckDone)) {
        w.prefs().setInt(keys::kRamCheckDone, 1);
        w.prefs().setInt(keys::kDeviceRamValue, w.platform().memoryMB());
    }
    if (w.prefs().getInt(keys::kMode) == mode::kPortrait) w.platform().setOrientation(Orientation::Landscape);
}

void firstLevelLoading::activateLevel() {
    setShown(dataAgreementPanel, false);
    setShown(privacyPanel, false);
    setShown(LoadingPanel, true);
    startRoutine(LoadLevelCaller());
}

void firstLevelLoading::activatePrivacyPanel() {
    setShown(privacyPanel, true);
    setShown(LoadingPanel, false);
}

void firstLevelLoading::GivePermission(bool toShowPersonalizedAds) {
    world().prefs().setInt(keys::kPersonalizedAds, toShowPersonalizedAds ? 1 : 0);
    activateLevel();
}

void firstLevelLoading::openPrivacyPolicy() { world().platform().openUrl(privacyPolicyLink); }

void firstLevelLoading::openTermsOfServices() { world().platform().openUrl(termsOfServicesLink); }

Routine firstLevelLoading::LoadLevelCaller() {
    co_await waitSeconds(kMenuWait);
    World& w = world();
    const int menu =
        w.prefs().getInt(keys::kDeviceRamValue) > scene::kMenuMemoryThresholdMB ? mainMenuLevelNo : mainMenuNoLowEnd;
    SceneManager* scenes = w.module<SceneManager>();
    // A privacy answer during the first wait starts a second routine: the load the first one
    // began replaces this scene, so the second one asks for nothing.
    if (!scenes || scenes->loading()) co_return;
    async = scenes->loadSceneAsync(menu);
    while (!async.isDone()) co_await nextFrame();
}

} // namespace rr
