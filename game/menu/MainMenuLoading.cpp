// The menu's views (the bike camera with its turntable, the character camera) and the load of
// the chosen level behind the loading screen.
#include "engine/core/GameObject.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/common/PrefsKeys.h"
#include "game/menu/MainMenuScript.h"

namespace rr {

void MainMenuScript::activateBikeCamera() {
    show(bikeCamera, true);
    show(characterCamera, false);
}

void MainMenuScript::activateCharacterCamera() {
    show(bikeCamera, false);
    show(characterCamera, true);
}

void MainMenuScript::bikePlatformActivation(bool value) {
    show(bikePlatfrom, value);
    if (mainCanvas)
        mainCanvas->renderMode = value ? ui::RenderMode::ScreenSpaceOverlay : ui::RenderMode::ScreenSpaceCamera;
}

void MainMenuScript::loadChosenLevel(const Ref<GameObject>& selection, const Ref<GameObject>& messageBox) {
    World& w = world();
    SceneManager* scenes = w.module<SceneManager>();
    if (!scenes || scenes->loading()) return;  // a second press while the level loads
    show(loadingScrenCanvas, true);
    show(selection, false);
    w.time().timeScale = 1;
    loadingProgress = scenes->loadSceneAsync(w.prefs().getInt(keys::kLoadLevel));
    if (loadingProgress.isDone() && !loadingProgress.loaded()) {
        // No such level in this build (logged by the scene manager): back to the choice.
        show(loadingScrenCanvas, false);
        show(selection, true);
        showMessage(messageBox, "This level is not in this version yet");
        return;
    }
    counter = 0;
    startRoutine(showProgress());
}

Routine MainMenuScript::showProgress() {
    for (;;) {
        if (loadingProgress.isDone()) {
            counter = 100;
            co_return;
        }
        if (counter < 60) counter += 0.5f;
        else if (counter < 80) counter += 0.05f;
        else if (counter < 100) counter += 0.01f;
        co_await nextFrame();
    }
}

} // namespace rr
