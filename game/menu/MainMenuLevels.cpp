// The three level screens: which levels of the mode are open, the marker on the furthest one,
// and the level button that leads on to the vehicle or the character screen.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/World.h"
#include "game/common/GameModes.h"
#include "game/common/PrefsKeys.h"
#include "game/menu/MainMenuScript.h"

namespace rr {

void MainMenuScript::updateLevels() {
    const PrefsStore& p = world().prefs();
    // Only the career screen is reset: the others are opened by one mode each.
    for (int j = 0; j < careerTotalLevels; ++j) {
        if (const auto* lock = item(levelObjects, j)) show(*lock, true);
        if (const auto* marker = item(selectedImages, j)) show(*marker, false);
    }
    const std::vector<Ref<GameObject>>* locks = nullptr;
    const std::vector<Ref<GameObject>>* markers = nullptr;
    const char* countKey = nullptr;
    const int gameMode = p.getInt(keys::kMode);
    switch (gameMode) {
    case mode::kCareer:
    case mode::kExpert:
        countKey = gameMode == mode::kCareer ? keys::kLevelsClearedAmature : keys::kLevelsClearedPro;
        locks = &levelObjects;
        markers = &selectedImages;
        break;
    case mode::kFlying:
        countKey = keys::kLevelsClearedFlying;
        locks = &flyingLevelObjects;
        markers = &flyingSelectedImages;
        break;
    case mode::kSuperhero:
        countKey = keys::kLevelsClearedSuperHero;
        locks = &superHeroLevelObjects;
        markers = &superHeroSelectedImages;
        break;
    default: return;
    }
    const int count = p.getInt(countKey);
    const bool clearMarkers = gameMode == mode::kFlying || gameMode == mode::kSuperhero;
    // The count may pass the list (the last career level cleared stores NC + 1).
    const int listed = std::min(count, static_cast<int>(locks->size()));
    for (int j = 0; j < listed; ++j) {
        show((*locks)[static_cast<size_t>(j)], false);
        if (clearMarkers)
            if (const auto* marker = item(*markers, j)) show(*marker, false);
    }
    selectedLevel = std::max(count, 0) - 1;
    if (const auto* marker = item(*markers, count - 1)) show(*marker, true);
}

void MainMenuScript::levelScreenOption(int option) {
    buttonClick();
    switch (option) {
    case 1:
        world().prefs().setInt(keys::kLoadLevel, selectedLevel + 1);
        show(levelScreenCanvas, false);
        // The bike on show, named and priced as itself: what Ride rides (not bike 0's name over
        // another bike), on the turntable even after a way back that hid it.
        showVehicleScreen();
        break;
    case 0:
        hideLevelScreens();
        show(ModeSelectionCanvas, true);
        break;
    default: world().log().write("Invalid entry in level screen options"); break;
    }
}

void MainMenuScript::selectLevel(int clickedLevel) {
    buttonClick();
    PrefsStore& p = world().prefs();
    const int gameMode = p.getInt(keys::kMode);
    if (gameMode == mode::kSuperhero) {
        if (changeCameraSystem) {
            activateCharacterCamera();
            bikePlatformActivation(false);
        }
        show(playerSelectionCanvas, true);
        if (const auto* figure = item(players, playerCounter)) show(*figure, true);
        if (const auto* bike = item(vehicles, vehicleCounter)) show(*bike, false);
        updatePlayerCashOptions(playerCounter);
    } else {
        showVehicleScreen();
    }
    hideLevelScreens();
    const int buildIndex = clickedLevel + modeBuildOffset(gameMode, careerTotalLevels, superHeroTotalLevels);
    selectedLevel = buildIndex;
    p.setInt(keys::kLoadLevel, buildIndex);
}

void MainMenuScript::showVehicleScreen() {
    if (changeCameraSystem) {
        activateBikeCamera();
        bikePlatformActivation(true);
    }
    show(vehicleSelectionCanvas, true);
    if (const auto* bike = item(vehicles, vehicleCounter)) show(*bike, true);
    if (const auto* figure = item(players, playerCounter)) show(*figure, false);
    updateVehicle(vehicleCounter);
    updateCashOptions(vehicleCounter);
}

void MainMenuScript::hideLevelScreens() {
    show(levelScreenCanvas, false);
    show(flyingLevelScreenCanvas, false);
    show(superHeroLevelScreenCanvas, false);
}

} // namespace rr
