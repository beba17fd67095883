/*
 * Runs a level from its first frame to its end: start prepares time scale, orientation, rider,
 * sound and clock, and update then refreshes the display, reads the keys and collects ad rewards.
 * currentState decides what may happen, and pausing, clearing and losing each move it on and open
 * their panel. The panel menus set it to isLoading and go through loadOrStay, which puts the
 * earlier state back if the scene cannot load. Money passes through stored preferences: kScore is
 * the running figure, kCash the balance. IsAlreadyPaused must change together with the time scale,
 * because lateUpdate forces the scale to 0 while it is set.
 */
#include "game/play/GameControllerScript.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/InterfaceRef.h"
#include "engine/core/Log.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/AdMailbox.h"
#include "game/common/GameModes.h"
#include "game/common/LevelServices.h"
#include "game/common/PrefsKeys.h"
#include "game/hud/HudNotice.h"
#include "kit/bike/RiderAnimation.h"

namespace rr {

namespace {
constexpr const char* kUnlimited = "UNLIMITED";
}

// ---- helpers -------------------------------------------------------------------------------

int GameControllerScript::storedMode() const { return world().prefs().getInt(keys::kMode); }

// Gives 0 when the world has no scene manager, so callers cannot tell that case from the scene at
// index 0.
int GameControllerScript::buildIndex() const {
    const SceneManager* scenes = world().module<SceneManager>();
    return scenes ? scenes->activeBuildIndex() : 0;
}

int GameControllerScript::menuBuildIndex() const {
    return world().prefs().getInt(keys::kDeviceRamValue) > scene::kMenuMemoryThresholdMB ? scene::kMainMenu
                                                                                         : scene::kMainMenuLight;
}

int GameControllerScript::timeLimitFor(int index) const {
    // The table covers build indices 0 to 11; a later expert level keeps the longest limit.
    if (index >= 0 && index < static_cast<int>(kGameTimer.size())) return kGameTimer[static_cast<size_t>(index)];
    world().log().write(fmt::format("No time limit for build index {}; using {} s", index, kGameTimer.back()));
    return kGameTimer.back();
}

// Callers have already shown the loading panel, set isLoading and put the time scale at 1. A
// failed load therefore has to undo all three, which is what the lines after the success return
// do.
bool GameControllerScript::loadOrStay(int index, GameState back, bool blocking) {
    World& w = world();
    SceneManager* scenes = w.module<SceneManager>();
    if (!scenes) return false;
    if (scenes->loading()) return true;  // a second press while the first load runs
    // The portrait level turns the screen back to landscape before it loads any other scene;
    // should that scene not load, the level plays on in portrait.
    const bool leavesPortrait = storedMode() == mode::kPortrait && index != buildIndex();
    if (leavesPortrait) w.platform().setOrientation(Orientation::Landscape);
    // A blocking load reports its result directly. An asynchronous one counts as failed only if it
    // is already done without having loaded; one still in progress counts as started.
    bool started = true;
    if (blocking) started = scenes->loadScene(index);
    else if (AsyncLoad load = scenes->loadSceneAsync(index); load.isDone() && !load.loaded()) started = false;
    if (started) return true;
    if (leavesPortrait) w.platform().setOrientation(Orientation::Portrait);
    show(loadingDialogue, false);
    currentState = back;
    // The caller cleared this flag before loading. Without setting it again, lateUpdate would no
    // longer hold the pause. Game over needs just the zero scale below, and a cleared level keeps
    // running at 1.
    if (back == GameState::isPause) IsAlreadyPaused = true;
    if (back == GameState::isPause || back == GameState::isGameOver) w.time().timeScale = 0;
    const bool menu = index == scene::kMainMenu || index == scene::kMainMenuLight;
    HudNotice::show(w, menu ? "The main menu could not be loaded"
                            : fmt::format("There is no level {} in this version yet", index), 3.0f);
    return false;
}

void GameControllerScript::show(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

void GameControllerScript::setText(const Ref<ui::Text>& t, const std::string& text) {
    if (t) t->text = text;
}

void GameControllerScript::stopPlayerSound() {
    if (!playerRef) return;
    if (AudioSource* s = playerRef->getComponent<AudioSource>()) s->stop();
}

bool GameControllerScript::InternetStatus(World& world) { return world.platform().isOnline(); }

// ---- start and every frame -----------------------------------------------------------------

void GameControllerScript::start() {
    World& w = world();
    PrefsStore& prefs = w.prefs();
    const int gameMode = storedMode();
    // The pause and game-over paths set the scale to 0, so a level puts it back to 1 before
    // anything else starts.
    w.time().timeScale = 1;
    w.platform().setOrientation(gameMode == mode::kPortrait ? Orientation::Portrait : Orientation::Landscape);
    InterfaceRef<SuperheroStart> superhero = isSuperHeroMode ? findInterface<SuperheroStart>(w) : InterfaceRef<SuperheroStart>();
    if (superhero) superhero->initializeWithCharacter();
    else startWithBike();
    IsAlreadyPaused = false;
    buildHudLabels();
    if (gameMode == mode::kExpert)
        if (RenderSettings* rs = RenderSettings::active(w)) rs->skybox = std::make_shared<Material>(skyboxMaterial);
    // The running score starts at the stored cash, and gameOver copies it back. With 500 in cash
    // the score starts at 500; if it stands at 650 when the level is lost, cash becomes 650.
    prefs.setInt(keys::kScore, prefs.getInt(keys::kCash));
    clearInterstitialRequests(w);
    // In these preferences 1 means off and 0 means on. The listener is muted only when music and
    // sound are both off; with one of them on it stays at full volume.
    const bool silent = prefs.getInt(keys::kMusic) == 1 && prefs.getInt(keys::kSound) == 1;
    AudioListener::setVolume(w, silent ? 0.0f : 1.0f);
    if (bgMusic) bgMusic->setMusic(true);  // heard at the music volume
    if (prefs.getInt(keys::kMusic) == 0 && bgMusic) {
        // Kept because gameOver replaces the clip on bgMusic; PlayMusic puts this one back.
        tempClip = bgMusic->clip();
        bgMusic->setLoop(true);
        bgMusic->play();
    }
    if (gameMode == mode::kExpert || gameMode == mode::kCareer) {
        // Only these two modes run the clock. Career counts down from 3600 seconds by the same
        // ticks, although its label reads UNLIMITED. The timer lives in Shared, which outlasts
        // this instance, so it has to be set again for each level.
        shared(w).presentLevelTimer = gameMode == mode::kExpert ? static_cast<float>(timeLimitFor(buildIndex())) : 3600.0f;
        invokeRepeating(&GameControllerScript::UpdateTime, 0.0f, 1.0f);
    }
}

void GameControllerScript::update() {
    World& w = world();
    if (RenderSettings* rs = RenderSettings::active(w); rs && rs->skybox)
        rs->skybox->setFloat("_Rotation", static_cast<float>(w.time().time) * skyboxSpeedMultiplier);

    // One crash leaves 0.67 of the bar, which turns it yellow; two leave 0.33, where the second
    // test overrides the first and turns it red. Three empty it.
    if (lifeBarFill) {
        const int crashes = w.classWide<RiderAnimation::Shared>().crashCount;
        lifeBarFill->fillAmount = 1.0f - static_cast<float>(crashes) / 3.0f;
        if (lifeBarFill->fillAmount <= 0.7f) lifeBarFill->color = Color{1, 1, 0, 1};
        if (lifeBarFill->fillAmount <= 0.4f) lifeBarFill->color = Color{1, 0, 0, 1};
    }

    // levelTime_ is rebuilt only during play, so the end panels can still show the last time
    // reached. Fractions are cut off: 125 seconds left gives "02:05".
    if (currentState == GameState::isGamePlay) {
        const float timer = shared(w).presentLevelTimer;
        const int minutes = static_cast<int>(timer / 60.0f);
        const int seconds = static_cast<int>(std::fmod(timer, 60.0f));
        levelTime_ = fmt::format("{:02}:{:02}", minutes, seconds);
        // Every mode shows the money, also those that run no level clock.
        setText(gameScoreDisplay, std::to_string(w.prefs().getInt(keys::kScore)));
    }

    // Keys come first, so a pause pressed in this frame is already in currentState when
    // watchCrashes tests for isGamePlay.
    handleKeys();
    watchCrashes();
    refreshHudLabels();

    // getKey is also true while the key is held, but LevelClear leaves isGamePlay on its first
    // call and ignores the repeats.
    if (shared(w).developerKeys)
        if (Input* input = w.module<Input>(); input && input->getKey(Key::C)) LevelClear();

    // The ad result arrives as a stored preference that is polled here. Resetting it after the
    // grant keeps the next frame from paying the same reward again.
    if (w.prefs().getInt(keys::kRewardWatched) == keys::kRewardEarned) {
        rewardForRewardedAd(rewardVal_);
        w.prefs().setInt(keys::kRewardWatched, keys::kRewardNone);
    }
}

void GameControllerScript::lateUpdate() {
    // Holds the pause even when something else changed the time scale this frame.
    if (IsAlreadyPaused) world().time().timeScale = 0;
}

// Ends the repeating UpdateTime and any delayed call still waiting, such as clearScreen or
// deactivateNoAdPanel.
void GameControllerScript::onDisable() {
    cancelInvoke();
    stopAllRoutines();
}

void GameControllerScript::onApplicationPause(bool paused) {
    // Leaving the game (the window lost its focus) in the middle of a ride pauses it, so the
    // player comes back to the pause panel rather than to a crash.
    if (paused && currentState == GameState::isGamePlay) pauseGame();
    // When pauseGame has just run, IsAlreadyPaused is set, so the scale stays 0 after the player
    // returns and until the pause panel is left.
    world().time().timeScale = paused || IsAlreadyPaused ? 0.0f : 1.0f;
}

// ---- the timer -----------------------------------------------------------------------------

void GameControllerScript::UpdateTime() {
    // The ticks go on in every state, but a second is taken off only during play; reading the
    // objective or sitting in the pause costs no time.
    if (currentState != GameState::isGamePlay) return;
    World& w = world();
    setText(gameTime, storedMode() != mode::kCareer ? levelTime_ : kUnlimited);
    float& timer = shared(w).presentLevelTimer;
    timer -= 1.0f;
    if (timer <= 0.0f) {
        // The clock shows the limit run out, on the head-up display and the game-over panel.
        levelTime_ = "00:00";
        if (storedMode() != mode::kCareer) setText(gameTime, levelTime_);
        // levelTime_ must already read "00:00" here, because gameOver copies it to the game-over
        // panel in expert mode.
        endWithGameOver("Time is up");
        show(gameOverDialogue, true);
        ToggleControlElements(0);
    }
}

// ---- pause ---------------------------------------------------------------------------------

void GameControllerScript::pauseGame() {
    // Does not test the state itself: handleKeys and onApplicationPause call it only from
    // isGamePlay. pauseElements and SwitchToPlay are the ways back to play.
    show(pauseDialogue, true);
    currentState = GameState::isPause;
    ToggleControlElements(0);
    setText(pauseGameTime, storedMode() == mode::kExpert ? levelTime_ : kUnlimited);
    // The head-up clock shows the same time as the pause panel behind it.
    if (storedMode() == mode::kExpert) setText(gameTime, levelTime_);
    AudioListener::setVolume(world(), 0);
    IsAlreadyPaused = true;
    world().time().timeScale = 0;
}

// Action 2 resumes, 1 restarts the level and 0 goes to the main menu; other values do nothing.
void GameControllerScript::pauseElements(int action) {
    World& w = world();
    switch (action) {
    case 2:
        closeSettings();
        w.time().timeScale = 1;
        show(pauseDialogue, false);
        IsAlreadyPaused = false;
        currentState = GameState::isGamePlay;
        ToggleControlElements(1);
        if (w.prefs().getInt(keys::kSound) == 0) AudioListener::setVolume(w, 1);
        break;
    case 1:
    case 0:
        // Both the scale and IsAlreadyPaused are released before loading, since lateUpdate would
        // otherwise set the scale back to 0. If the load fails, loadOrStay restores both and the
        // pause panel stays in use.
        w.time().timeScale = 1;
        show(loadingDialogue, true);
        IsAlreadyPaused = false;
        requestAd(w, keys::kPauseAdCall);
        closeSettings();
        if (action == 1) {
            currentState = GameState::isLoading;
            loadOrStay(buildIndex(), GameState::isPause, true);
        } else {
            currentState = GameState::isLoading;
            loadOrStay(menuBuildIndex(), GameState::isPause);
        }
        break;
    default: break;
    }
}

// Resumes like action 2 of pauseElements, but also calls SetControls and raises the listener
// volume without looking at the sound preference.
void GameControllerScript::SwitchToPlay() {
    if (currentState != GameState::isPause) return;
    World& w = world();
    w.time().timeScale = 1;
    IsAlreadyPaused = false;
    AudioListener::setVolume(w, 1);
    closeSettings();
    show(pauseDialogue, false);
    ToggleControlElements(1);
    currentState = GameState::isGamePlay;
    SetControls();
}

// ---- the ends of a level -------------------------------------------------------------------

void GameControllerScript::LevelClear() {
    // This guard makes the payment below happen once per level, and stops a level already lost
    // from being cleared.
    if (currentState != GameState::isGamePlay) return;
    World& w = world();
    PrefsStore& prefs = w.prefs();
    show(levelClearDialogue, true);
    currentState = GameState::isLevelClear;
    if (prefs.getInt(keys::kMusic) == 0) {
        if (bgMusic) bgMusic->stop();
        auto* fanfare = gameObject().addComponent<AudioSource>();
        fanfare->setPlayOnAwake(false);
        fanfare->setClip(winningSound);
        fanfare->play();
    }
    ToggleControlElements(0);
    recordLevelProgress(prefs, buildIndex());
    setText(levelClearTime, storedMode() == mode::kExpert ? levelTime_ : kUnlimited);
    // The reward goes straight to kCash and leaves kScore alone. kGameScore holds this level's
    // 1000 separately, so that the ad reward has a figure to double.
    prefs.setInt(keys::kCash, prefs.getInt(keys::kCash) + 1000);
    prefs.setInt(keys::kGameScore, 1000);
    setText(levelClearScore, std::to_string(prefs.getInt(keys::kGameScore)));
    setText(levelClearScore2, std::to_string(prefs.getInt(keys::kCash)));
    if (!InternetStatus(w)) show(crossPromotionButton, false);
    stopPlayerSound();
    invoke(&GameControllerScript::clearScreen, 1.0f);
}

void GameControllerScript::clearScreen() {
    // Asks for a review only online and at build indices divisible by four, such as 4 and 8.
    if (!InternetStatus(world()) || buildIndex() % 4 != 0) return;
    if (InterfaceRef<ReviewCard> review = findInterface<ReviewCard>(world())) review->showReviewCard();
}

// Action 0 goes to the main menu, 1 replays the level and 2 loads the next build index. After the
// last level there may be no such scene; loadOrStay then returns to the cleared panel with a
// notice.
void GameControllerScript::levelClearMenu(int action) {
    if (action < 0 || action > 2) return;
    World& w = world();
    w.time().timeScale = 1;
    show(loadingDialogue, true);
    currentState = GameState::isLoading;
    loadOrStay(action == 2 ? buildIndex() + 1 : action == 1 ? buildIndex() : menuBuildIndex(), GameState::isLevelClear);
    requestAd(w, keys::kLvlCompleteAdCall);
}

void GameControllerScript::gameOver() {
    if (currentState != GameState::isGamePlay) return;
    World& w = world();
    PrefsStore& prefs = w.prefs();
    // Set before the rest so that a second call, from the rider or the timer, stops at the guard
    // above.
    currentState = GameState::isGameOver;
    show(gameOverDialogue, true);
    // endWithGameOver fills the reason beforehand. A direct call leaves it empty, and the crash
    // count then picks the text: with a threshold of 3, a count of 3 gives "Too many crashes" and
    // 2 gives the other.
    if (gameOverReason_.empty()) {
        const int crashes = w.classWide<RiderAnimation::Shared>().crashCount;
        gameOverReason_ = crashes >= crashesThreshold_ ? "Too many crashes" : "The bike came to grief";
    }
    setText(gameOverReasonText_, gameOverReason_);
    if (RiderAnimation* rider = w.findObjectOfType<RiderAnimation>()) rider->pendingGameOver = false;
    if (bgMusic) {
        bgMusic->stop();
        bgMusic->setClip("");
    }
    ToggleControlElements(0);
    setText(gameOverTime, storedMode() == mode::kExpert ? levelTime_ : kUnlimited);
    prefs.setInt(keys::kCash, prefs.getInt(keys::kScore));
    setText(gameOverScore, std::to_string(prefs.getInt(keys::kScore)));
    stopPlayerSound();
    // IsAlreadyPaused stays false here, so lateUpdate does not hold this zero; gameOverMenu sets
    // the scale back to 1 before loading.
    w.time().timeScale = 0;
}

// Tests the state before storing the reason, so a late call cannot overwrite the reason of a level
// that has already ended.
void GameControllerScript::endWithGameOver(const std::string& reason) {
    if (currentState != GameState::isGamePlay) return;
    gameOverReason_ = reason;
    gameOver();
}

// Action 1 replays the level and 0 returns to the main menu; anything else is ignored before any
// state changes.
void GameControllerScript::gameOverMenu(int action) {
    if (action != 0 && action != 1) return;
    World& w = world();
    w.time().timeScale = 1;
    show(loadingDialogue, true);
    currentState = GameState::isLoading;
    loadOrStay(action == 1 ? buildIndex() : menuBuildIndex(), GameState::isGameOver);
    requestAd(w, keys::kLvlFailedAdCall);
}

void GameControllerScript::PlayMusic() {
    if (world().prefs().getInt(keys::kMusic) != 0 || !bgMusic) return;
    bgMusic->setClip(tempClip);
    bgMusic->setLoop(true);
    bgMusic->play();
}

} // namespace rr
