// The main menu's creation step, its per-frame reward poll, the play and settings screens, the
// click and the music, the cash texts and the ads it asks for through the store's mailbox.
#include "game/menu/MainMenuScript.h"

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "game/common/AdMailbox.h"
#include "game/common/FirstRun.h"
#include "game/common/PrefsKeys.h"

namespace rr {

namespace {
constexpr float kNoInternetSeconds = 2;  // the no-internet notice closes itself after this
constexpr int kCashReward = 500;
} // namespace

void MainMenuScript::show(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

void MainMenuScript::start() {
    World& w = world();
    PrefsStore& p = w.prefs();
    w.time().timeScale = 1;
    AudioListener::setVolume(w, 1);
    vehicleCounter = 0;
    // Runs before the settings and the cash are read below, so a first run already sees the values
    // stored here.
    initialiseFirstRun(p, careerTotalLevels, superHeroTotalLevels, flyingTotalLevels);
    soundStatus = p.getInt(keys::kSound);
    musicStatus = p.getInt(keys::kMusic);
    if (musicSource) {
        // The clip is set even when music is off, because settingsScreenOptions() later only calls
        // play() and sets no clip.
        musicSource->setClip(bgMusic);
        if (musicStatus != ON) {
            w.log().write("Music is off");
        } else {
            musicSource->play();
            musicSource->setLoop(true);
        }
    }
    displayTotalCash();
}

void MainMenuScript::update() {
    PrefsStore& p = world().prefs();
    if (p.getInt(keys::kRewardWatched) != keys::kRewardEarned) return;
    // The flag must still be set at this call: rewardForRewardedAd() tests it again and pays
    // nothing without it.
    rewardForRewardedAd(rewardVal);
    p.setInt(keys::kRewardWatched, keys::kRewardNone);
}

// Resuming sets 1 instead of restoring an earlier value; that fits the menu, since start() and
// loadChosenLevel() set 1 as well.
void MainMenuScript::onApplicationPause(bool paused) { world().time().timeScale = paused ? 0.0f : 1.0f; }

// ---- play and settings screens ---------------------------------------------------------------

void MainMenuScript::playScreenOptions(int option) {
    buttonClick();
    World& w = world();
    switch (option) {
    case 0: w.platform().quit(); break;
    case 1:
        // Refreshed on each visit and before the screen shows, so an open mode does not appear
        // with its lock.
        checkModeLocks();
        show(playScreenCanvas, false);
        show(ModeSelectionCanvas, true);
        break;
    case 2: {
        show(playScreenCanvas, false);
        show(settingsScreenCanvas, true);
        // The status doubles as the index: OFF is 1 and picks element 1, the OFF mark. A list
        // without that element simply shows nothing.
        if (const auto* mark = item(soundOnOff, soundStatus)) show(*mark, true);
        if (const auto* mark = item(musicOnOff, musicStatus)) show(*mark, true);
        // Only a stored 1 counts as allowed; any other value shows the OFF mark.
        if (const auto* off = item(personalizedAdsOnOff, OFF))
            show(*off, w.prefs().getInt(keys::kPersonalizedAds) != 1);
        // This key has the opposite sense, since it stores that the ghost is hidden: a value other
        // than 0 shows the OFF mark.
        if (const auto* off = item(ghostOnOff, OFF)) show(*off, w.prefs().getInt(keys::kReplayGhostHidden) != 0);
        break;
    }
    case 3: w.platform().openUrl(developerPageUrl); break;
    case 4: w.platform().openUrl(instagramLink); break;
    case 5: w.platform().openUrl(twitterLink); break;
    default: w.log().write("Invalid argument in Play Screen Dialogue"); break;
    }
}

void MainMenuScript::settingsScreenOptions(int option) {
    PrefsStore& p = world().prefs();
    switch (option) {
    case 0:
        show(settingsScreenCanvas, false);
        show(playScreenCanvas, true);
        break;
    case 1: {
        // Any stored value other than ON turns the sound on, so an unexpected number is put right
        // by one press.
        const int now = p.getInt(keys::kSound) == ON ? OFF : ON;
        p.setInt(keys::kSound, now);
        // buttonClick() tests this field and not the store, so both have to change together for
        // the next click to follow the setting.
        soundStatus = now;
        if (const auto* off = item(soundOnOff, OFF)) show(*off, now == OFF);
        break;
    }
    case 2: {
        const bool turnOn = p.getInt(keys::kMusic) != ON;
        p.setInt(keys::kMusic, turnOn ? ON : OFF);
        musicStatus = turnOn ? ON : OFF;
        if (const auto* off = item(musicOnOff, OFF)) show(*off, !turnOn);
        // The source may be missing from the scene; the setting and its mark have changed all the
        // same.
        if (musicSource) {
            if (turnOn) musicSource->play();
            else musicSource->stop();
        }
        break;
    }
    case 3: {
        const bool allowNow = p.getInt(keys::kPersonalizedAds) != 1;
        p.setInt(keys::kPersonalizedAds, allowNow ? 1 : 0);
        if (const auto* off = item(personalizedAdsOnOff, OFF)) show(*off, !allowNow);
        break;
    }
    case 4: {
        // The levels read the key when a run starts: the store writes it at this frame's end.
        const bool hideNow = p.getInt(keys::kReplayGhostHidden) == 0;
        p.setInt(keys::kReplayGhostHidden, hideNow ? 1 : 0);
        if (const auto* off = item(ghostOnOff, OFF)) show(*off, hideNow);
        break;
    }
    default: break;
    }
}

// Writes the same total to the texts of all the screens at once, hidden ones included, so no
// screen needs a refresh when it opens. Code that changes kCash has to call this afterwards,
// directly or through the cash option methods.
void MainMenuScript::displayTotalCash() {
    const std::string cash = std::to_string(world().prefs().getInt(keys::kCash));
    for (const Ref<ui::Text>* t : {&mainPanelTotalCash, &modeSelectionTotalCash, &careerLevelsTotalCash,
                                   &superHeroLevelsTotalCash, &flyingLevelsTotalCash, &vehiclePanelTotalCash,
                                   &playerPanelTotalCash})
        if (*t) (*t)->text = cash;
}

void MainMenuScript::buttonClick() {
    // The click follows the sound setting, as every other effect of the game does.
    if (clickSource && soundStatus == ON) clickSource->playOneShot(click);
}

// ---- ads -------------------------------------------------------------------------------------

bool MainMenuScript::InternetStatus() { return world().platform().isOnline(); }

void MainMenuScript::callAd() { requestAd(world(), keys::kPauseAdCall); }

void MainMenuScript::callRewardAdToUnlock(int val) {
    if (!InternetStatus()) {
        show(noInternetConnection, true);
        invoke(&MainMenuScript::OffInternetStatus, kNoInternetSeconds);
        return;
    }
    // Only 1 (bike), 2 (character) and 3 (cash) have a case in rewardForRewardedAd(). Another
    // value is dropped before the request, so no ad is asked for that would pay nothing.
    if (val < 1 || val > 3) return;
    requestAd(world(), keys::kRewardAdCall);
    // Remembers what to pay until update() finds the earned flag, possibly many frames later.
    // There is one slot, so a later request replaces the kind.
    rewardVal = val;
}

void MainMenuScript::rewardForRewardedAd(int rewardFor) {
    World& w = world();
    PrefsStore& p = w.prefs();
    if (p.getInt(keys::kRewardWatched) != keys::kRewardEarned) return;
    // Cleared before anything is paid, so one earned ad pays once although update() polls the flag
    // every frame.
    p.setInt(keys::kRewardWatched, keys::kRewardNone);
    switch (rewardFor) {
    case 1: adWatchedForVehicle(); break;
    case 2: adWatchedForPlayer(); break;
    case 3:
        // Adds to the stored total, so 1200 becomes 1700; the texts are redrawn afterwards because
        // they do not follow the store by themselves.
        p.setInt(keys::kCash, p.getInt(keys::kCash) + kCashReward);
        displayTotalCash();
        w.log().write("Giving Cash Reward");
        break;
    default: break;
    }
}

// Posts its request under a key of its own and adds no cash here.
void MainMenuScript::FreeCash() {
    if (InternetStatus()) {
        world().prefs().setInt(keys::kAdsRewardVideo, 1);
        return;
    }
    show(noInternetConnection, true);
    invoke(&MainMenuScript::OffInternetStatus, kNoInternetSeconds);
}

// Reached from the timers above and from MainMenuDesktop's back step; hiding a notice that is
// already closed does no harm.
void MainMenuScript::OffInternetStatus() { show(noInternetConnection, false); }

void MainMenuScript::RateUs() { world().platform().openUrl(rateUsLink); }

void MainMenuScript::NetworkBackButton() { show(vehicleSelectionCanvas, true); }

} // namespace rr
