#include "game/menu/BootScreen.h"

#include "engine/core/PrefsStore.h"
#include "engine/core/World.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/UiModule.h"
#include "game/common/PrefsKeys.h"
#include "game/menu/FirstLevelLoading.h"

namespace rr {

void BootScreen::describe(TypeInfo<BootScreen>& t) { t.field("controller", &BootScreen::controller); }

void BootScreen::update() {
    World& w = world();
    if (UiModule* ui = w.module<UiModule>()) ui->setKeyboardNavigation(true);
    if (!controller || firstFrameDone_) return;
    // After every start step, so that the controller has shown its loading panel already.
    firstFrameDone_ = true;
    if (!w.prefs().hasKey(keys::kPersonalizedAds)) controller->activatePrivacyPanel();
}

} // namespace rr
