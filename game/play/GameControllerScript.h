#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "game/play/GameState.h"
#include "kit/bike/BikeInterfaces.h"

namespace rr {

template <class T>
class TypeInfo;
class AudioSource;
class BikeLights;
namespace ui {
class Text;
class Image;
}

// The level controller: one per level scene, on the object tagged "GameController". It starts
// the level, keeps its play state, counts the time limit, shows the life bar and the head-up
// texts, and ends the level with LevelClear or gameOver.
class GameControllerScript : public Behaviour, public BikeLevel {
public:
    static void describe(TypeInfo<GameControllerScript>& t);

    // Values the class keeps across instances and scene changes.
    struct Shared {
        float presentLevelTimer = 0;  // seconds left in the running level
        bool developerKeys = false;   // testing keys such as "C" (level clear) act
    };
    static Shared& shared(World& world) { return world.classWide<Shared>(); }

    // Scene-set and state fields, in declaration order.
    float skyboxSpeedMultiplier = 1.2f;
    Material skyboxMaterial = Material::nightSky();  // the sky of the expert mode
    GameState currentState = GameState::isObjective;
    Ref<GameObject> playerRef;
    Ref<BikeLights> playerLights;
    std::vector<Ref<GameObject>> truckArray;
    Ref<Transform> instPoint;
    Ref<GameObject> cameraObj;
    int cutSceneSubsTime = 0;
    Ref<GameObject> cutSceneCamera;
    Ref<GameObject> beforeENVPanel;
    std::vector<Ref<GameObject>> controls;
    std::vector<Ref<GameObject>> objectiveElements;
    Ref<GameObject> objectiveDialogue, controlDialogue, gameplayDialogue, pauseDialogue, levelClearDialogue,
        gameOverDialogue, loadingDialogue;
    Ref<GameObject> rateUsCanvas;
    Ref<ui::Text> gameTime, gameScoreDisplay, pauseGameTime;
    Ref<ui::Text> levelClearTime, levelClearScore, levelClearScore2;
    Ref<ui::Text> gameOverTime, gameOverScore;
    Ref<GameObject> buttonControls, steeringControls, tiltControls;
    Ref<AudioSource> bgMusic;
    std::string winningSound;
    Ref<ui::Text> speed, gear;
    Ref<ui::Image> needle;
    int crashesThreshold_ = 3;
    Ref<ui::Image> lifeBarFill;
    bool isFlyingLevel = false;
    bool isSuperHeroMode = false;
    Ref<ui::Text> coinsText;
    Ref<GameObject> noInternetLCPanel, noInternetGOPanel, crossPromotionButton;
    // The store pages the link buttons open.
    std::string appStoreUrl;
    std::string developerPageUrl;
    std::string crossPromotionUrl;

    // Lifecycle.
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDisable() override;
    void onApplicationPause(bool paused) override;

    // Play state, timer, pause and the ends of a level.
    void pauseGame();
    void pauseElements(int action);
    void SwitchToPlay();
    void LevelClear();
    void clearScreen();
    void levelClearMenu(int action);
    void gameOver() override;
    void gameOverMenu(int action);
    void PlayMusic();
    void UpdateTime();

    // Spawn, controls and cameras.
    void startWithBike();
    void instPlayer(int index);
    void SetCamera();
    void controlSelectionFunction();
    void selectControls(int controlsType);
    void switchToPlayMode();
    void activateControlSelectionDialogue(int controlsType);
    void SetControls();
    void ToggleControlElements(int on);
    void selectControlsInPause(int TypeOfControls);
    void GameplayButtons(int action);
    void playSound(int soundToPlay);

    // Rewarded ads and links.
    void callRewardAd(int value);
    void callRewardAdToUnlock(int val);
    void rewardForRewardedAd(int rewardFor);
    void noAdAvailable();
    void deactivateNoAdPanel();
    void OffBeforeENVPanel();
    void MoreGamesLink();
    void RateUsFunc();
    void crossPromotion();
    static bool InternetStatus(World& world);

    // Ends the level in game over, as gameOver does, and gives the game-over panel the reason.
    void endWithGameOver(const std::string& reason);
    const std::string& gameOverReason() const { return gameOverReason_; }
    // The volumes overlay opened from the pause panel.
    void openSettings();
    void closeSettings();
    bool settingsOpen() const;

    // The time limit in seconds of the expert mode, by build index.
    static constexpr std::array<int, 12> kGameTimer = {90, 120, 150, 180, 210, 240, 300, 210, 240, 360, 390, 420};

    int crashesThreshold() const override { return crashesThreshold_; }
    const std::string& levelTime() const { return levelTime_; }
    int rewardVal() const { return rewardVal_; }

private:
    int timeLimitFor(int buildIndex) const;
    int buildIndex() const;
    int menuBuildIndex() const;
    int storedMode() const;
    void show(const Ref<GameObject>& o, bool on);
    void setText(const Ref<ui::Text>& t, const std::string& text);
    void stopPlayerSound();
    // A scene the panels asked for that cannot load (no scene has that build index): the
    // panel stays usable, in `back`, and a notice says so. True when the load is under way.
    bool loadOrStay(int buildIndex, GameState back, bool blocking = false);
    // The desktop player's side: pause, back and skip keys, the panels' keyboard focus, the
    // crash notice and its slow moment.
    void handleKeys();
    void watchCrashes();
    // Labels beside the head-up figures, the crash and star counts, the game-over reason.
    void buildHudLabels();
    void refreshHudLabels();

    std::string levelTime_;
    bool IsAlreadyPaused = false;
    std::string tempClip;
    int rewardVal_ = 0;
    std::string gameOverReason_;
    bool wasCrashed_ = false;
    float slowMomentLeft_ = 0;  // seconds of real time
    Ref<ui::Text> crashesText_, starsText_, gameOverReasonText_;
    Ref<GameObject> settings_;
};

} // namespace rr
