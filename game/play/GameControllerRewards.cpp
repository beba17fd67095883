// The level controller's rewarded-ad requests and grants, and its link buttons.
#include "engine/core/PrefsStore.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "game/common/AdMailbox.h"
#include "game/common/GameModes.h"
#include "game/common/PrefsKeys.h"
#include "game/play/GameControllerScript.h"

namespace rr {

namespace {
constexpr int kRewardDouble = 3;
constexpr int kRewardSkipLevel = 4;
} // namespace

// Both panels are raised here whatever the play state, and one timer lowers both after two
// seconds. By contrast, noAdAvailable picks the panel by state and starts no timer.
void GameControllerScript::callRewardAd(int value) {
    if (InternetStatus(world())) {
        callRewardAdToUnlock(value);
        return;
    }
    show(noInternetGOPanel, true);
    show(noInternetLCPanel, true);
    invoke(&GameControllerScript::deactivateNoAdPanel, 2.0f);
}

// Only asks for the ad and remembers which reward it is for. The grant comes later, when update
// finds kRewardWatched at kRewardEarned and passes rewardVal_ to rewardForRewardedAd. Values
// outside 1 to 4 are dropped without a notice.
void GameControllerScript::callRewardAdToUnlock(int val) {
    if (InternetStatus(world())) {
        if (val < 1 || val > 4) return;
        requestAd(world(), keys::kRewardAdCall);
        rewardVal_ = val;
        return;
    }
    noAdAvailable();
}

// Acts on values 3 and 4 only; 1 and 2 pass the range check of the request but change nothing
// here. Skipping records the level as LevelClear does, then takes the next-level path of the menu.
void GameControllerScript::rewardForRewardedAd(int rewardFor) {
    PrefsStore& prefs = world().prefs();
    if (rewardFor == kRewardSkipLevel) {
        recordLevelProgress(prefs, buildIndex());
        levelClearMenu(2);
    } else if (rewardFor == kRewardDouble) {
        // Order matters: the cash line reads the score already doubled, so 1000 becomes 2000 and
        // cash grows by 2000.
        prefs.setInt(keys::kGameScore, 2 * prefs.getInt(keys::kGameScore));
        prefs.setInt(keys::kCash, prefs.getInt(keys::kCash) + prefs.getInt(keys::kGameScore));
        setText(levelClearScore, std::to_string(prefs.getInt(keys::kGameScore)));
        setText(levelClearScore2, std::to_string(prefs.getInt(keys::kCash)));
    }
}

void GameControllerScript::noAdAvailable() {
    if (currentState == GameState::isGameOver) show(noInternetGOPanel, true);
    else if (currentState == GameState::isLevelClear) show(noInternetLCPanel, true);
}

void GameControllerScript::deactivateNoAdPanel() {
    show(noInternetGOPanel, false);
    show(noInternetLCPanel, false);
}

void GameControllerScript::OffBeforeENVPanel() { show(beforeENVPanel, false); }

void GameControllerScript::MoreGamesLink() { world().platform().openUrl(developerPageUrl); }

void GameControllerScript::RateUsFunc() {
    world().prefs().setInt(keys::kRateUs, 1);
    show(rateUsCanvas, false);
    world().platform().openUrl(appStoreUrl);
}

void GameControllerScript::crossPromotion() { world().platform().openUrl(crossPromotionUrl); }

} // namespace rr
