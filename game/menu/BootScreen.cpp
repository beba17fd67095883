#include "game/menu/BootScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/World.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/UiModule.h"
#include "game/common/GameModes.h"
#include "game/common/PrefsKeys.h"
#include "game/menu/FirstLevelLoading.h"

namespace rr {

namespace {
bool refused(const AsyncLoad& load) { return load.isDone() && !load.loaded(); }

void showObject(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}
} // namespace

void BootScreen::describe(TypeInfo<BootScreen>& t) {
    t.field("controller", &BootScreen::controller)
        .field("menuMissingPanel", &BootScreen::menuMissingPanel)
        .field("firstLevel", &BootScreen::firstLevel);
    t.method("playFirstLevel", &BootScreen::playFirstLevel);
}

void BootScreen::update() {
    World& w = world();
    if (UiModule* ui = w.module<UiModule>()) ui->setKeyboardNavigation(true);
    if (!controller) return;
    // After every start step, so that the controller has shown its loading panel already.
    if (!firstFrameDone_) {
        firstFrameDone_ = true;
        if (!w.prefs().hasKey(keys::kPersonalizedAds)) controller->activatePrivacyPanel();
    }
    const bool levelLoading = levelLoad_.valid() && !refused(levelLoad_);
    const bool privacyShown = controller->privacyPanel && controller->privacyPanel->activeSelf();
    if (refused(controller->async) && !levelLoading && !privacyShown) {
        showObject(controller->LoadingPanel, false);
        showObject(menuMissingPanel, true);
    }
}

void BootScreen::playFirstLevel() {
    World& w = world();
    SceneManager* scenes = w.module<SceneManager>();
    if (!scenes || scenes->loading()) return;
    levelLoad_ = scenes->loadSceneAsync(firstLevel);
    if (refused(levelLoad_)) return;  // logged by the scene manager; the notice stays
    w.prefs().setInt(keys::kMode, mode::kCareer);
    showObject(menuMissingPanel, false);
    if (controller) showObject(controller->LoadingPanel, true);
}

} // namespace rr
