/*
 * Polls Escape and the gamepad's B each frame and turns a press into the back step of the screen
 * that is active. update() makes the checks that back() relies on; back() then tests the screens
 * in a fixed order and calls the menu's own option methods, so a key takes the same path as a
 * button. No current screen is stored: the active state of the canvases decides.
 */
#include "game/menu/MainMenuDesktop.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/UiModule.h"
#include "game/menu/MainMenuScript.h"

namespace rr {

namespace {
bool shownNow(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
} // namespace

void MainMenuDesktop::describe(TypeInfo<MainMenuDesktop>& t) {
    t.field("menu", &MainMenuDesktop::menu).field("quitPanel", &MainMenuDesktop::quitPanel);
    t.method("askToQuit", &MainMenuDesktop::askToQuit).method("closeQuitPanel", &MainMenuDesktop::closeQuitPanel);
}

void MainMenuDesktop::update() {
    World& w = world();
    UiModule* ui = w.module<UiModule>();
    if (ui) ui->setKeyboardNavigation(true);
    const Input* in = w.module<Input>();
    // A full-screen layer over the menu (an ad) has the keys; its Escape is not the menu's.
    if (!in || !menu || (ui && ui->modalShown())) return;
    if (in->getKeyDown(Key::Escape) || in->getGamepadButtonDown(GamepadButton::B)) back();
}

void MainMenuDesktop::askToQuit() {
    if (menu) menu->buttonClick();
    MainMenuScript::show(quitPanel, true);
}

void MainMenuDesktop::closeQuitPanel() {
    if (menu) menu->buttonClick();
    MainMenuScript::show(quitPanel, false);
}

void MainMenuDesktop::back() {
    // Dereferenced without a test: update() has already returned when menu is empty.
    MainMenuScript& m = *menu;
    // The first match wins, so whatever can lie over another screen is tested first. With the quit
    // panel open over the play screen, Escape closes the panel; tested last, the play screen would
    // match and ask again.
    if (shownNow(quitPanel)) closeQuitPanel();
    else if (shownNow(m.noInternetConnection)) m.OffInternetStatus();
    else if (shownNow(m.loadingScrenCanvas)) return;  // the level is on its way
    else if (shownNow(m.settingsScreenCanvas)) m.settingsScreenOptions(0);
    else if (shownNow(m.vehicleSelectionCanvas)) m.carSelectionOptions(0);
    else if (shownNow(m.playerSelectionCanvas)) m.playerSelectionOptions(0);
    else if (shownNow(m.levelScreenCanvas) || shownNow(m.flyingLevelScreenCanvas) ||
             shownNow(m.superHeroLevelScreenCanvas))
        m.levelScreenOption(0);
    else if (shownNow(m.ModeSelectionCanvas)) m.modeSelectionScreenOptions(0);
    else if (shownNow(m.playScreenCanvas)) askToQuit();
}

} // namespace rr
