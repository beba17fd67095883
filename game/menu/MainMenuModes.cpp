// The mode selection screen: the six modes, their locks and lock messages, and the way into
// the character selection for the infinite and portrait modes.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/World.h"
#include "game/common/GameModes.h"
#include "game/common/PrefsKeys.h"
#include "game/menu/MainMenuScript.h"
#include "game/menu/ModeLocks.h"

namespace rr {

namespace {
constexpr float kLockMessageSeconds = 2;
} // namespace

// Handles the back button and the six mode buttons. Modes with a level screen store their mode and
// open that screen; the infinite and portrait modes have no level list and go straight to the
// characters.
void MainMenuScript::modeSelectionScreenOptions(int option) {
    buttonClick();
    World& w = world();
    PrefsStore& p = w.prefs();
    const bool open = modeOpen(p, option);
    // A mode's level screen opens on the levels its stored mode reaches.
    auto openLevels = [&](int gameMode, const Ref<GameObject>& screen) {
        // updateLevels() reads kMode back from the store to choose its lists, so this write must
        // come first.
        p.setInt(keys::kMode, gameMode);
        updateLevels();
        show(screen, true);
        show(ModeSelectionCanvas, false);
    };
    switch (option) {
    case 0:
        show(ModeSelectionCanvas, false);
        show(playScreenCanvas, true);
        break;
    // Career is opened without testing `open`, so there is one mode that a lock cannot close.
    case modeOption::kCareer: openLevels(mode::kCareer, levelScreenCanvas); break;
    case modeOption::kSuperhero:
        if (open) openLevels(mode::kSuperhero, superHeroLevelScreenCanvas);
        else showLockMessage(LockedMessageSuperHeroMode);
        break;
    case modeOption::kFlying:
        if (open) openLevels(mode::kFlying, flyingLevelScreenCanvas);
        else showLockMessage(LockedMessageFlyingMode);
        break;
    case modeOption::kInfinite:
        if (open) enterCharacterSelection(infiniteModeLevelNumber, false);
        else showLockMessage(LockedMessageInfiniteMode);
        break;
    case modeOption::kPortrait:
        if (open) enterCharacterSelection(potraitModeLevelNumber, true);
        else showLockMessage(LockedMessagePotraitMode);
        break;
    case modeOption::kExpert:
        // Shares the career's level screen. That works because updateLevels() locks every level
        // there again before it opens those that this mode has reached.
        if (open) openLevels(mode::kExpert, levelScreenCanvas);
        else showLockMessage(LockedMessageExpertMode);
        break;
    default: w.log().write("default selected"); break;
    }
    // Every case ends in a break and arrives here, so going back, pressing a locked mode and an
    // unknown option ask for an ad too.
    callAd();
}

void MainMenuScript::enterCharacterSelection(int levelNumber, bool portrait) {
    PrefsStore& p = world().prefs();
    show(playerSelectionCanvas, true);
    if (const auto* figure = item(players, playerCounter)) show(*figure, true);
    // The bike and the character are separate objects, each with its own counter; the bike is
    // hidden so that only the character is on show.
    if (const auto* bike = item(vehicles, vehicleCounter)) show(*bike, false);
    if (portrait) p.setInt(keys::kMode, mode::kPortrait);
    updatePlayerCashOptions(playerCounter);
    hideLevelScreens();
    show(ModeSelectionCanvas, false);
    // The level is fixed by a scene field here instead of a level button. loadChosenLevel() reads
    // this key later, once a character has been accepted.
    p.setInt(keys::kLoadLevel, levelNumber);
    if (changeCameraSystem) {
        activateCharacterCamera();
        bikePlatformActivation(false);
    }
}

// Only hides overlays and never shows one, so a locked mode keeps the state its overlay has in the
// scene. It runs each time the play screen leads to the mode screen.
void MainMenuScript::checkModeLocks() {
    const PrefsStore& p = world().prefs();
    const std::pair<int, const Ref<GameObject>*> locks[] = {
        {modeOption::kSuperhero, &superHeroModeLocked}, {modeOption::kFlying, &flyingModeLocked},
        {modeOption::kInfinite, &infiniteModeLocked},   {modeOption::kPortrait, &potraitModeLocked},
        {modeOption::kExpert, &expertModeLocked}};
    for (const auto& [option, overlay] : locks)
        if (modeOpen(p, option)) show(*overlay, false);
}

void MainMenuScript::showLockMessage(const Ref<GameObject>& message) {
    // One lock message at a time: a second press starts its two seconds afresh.
    if (lockMessage_) stopRoutine(lockMessage_);
    lockMessage_ = startRoutine(modeLockMessage(message));
}

// The message is taken by value because the routine goes on after its caller has returned; its own
// copy stays valid across the wait.
Routine MainMenuScript::modeLockMessage(Ref<GameObject> messageToActivate) {
    // A routine stopped during its wait never reaches its final hide, so the message it left up is
    // cleared here before the new one shows.
    for (const Ref<GameObject>* m : {&LockedMessageSuperHeroMode, &LockedMessageFlyingMode, &LockedMessageInfiniteMode,
                                     &LockedMessagePotraitMode, &LockedMessageExpertMode})
        show(*m, false);
    show(messageToActivate, true);
    co_await waitSeconds(kLockMessageSeconds);
    show(messageToActivate, false);
}

} // namespace rr
