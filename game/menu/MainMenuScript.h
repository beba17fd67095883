#pragma once
// The main menu's controller: one per menu scene. It owns every menu screen (play, settings,
// mode selection, the career, flying and superhero level lists, the vehicle and character
// screens and the loading screen), each a canvas object shown or hidden whole; the scene's
// buttons call its operations with an option code. It gives a fresh install its starting
// values, opens the modes as progress allows, sells bikes and characters for cash or rewarded
// ads, and loads the chosen level. It reaches the ad manager only through the store's mailbox.
//
// The operations are split by screen: MainMenuScript.cpp (creation, the per-frame reward poll,
// play and settings screens, sounds, ads), MainMenuModes.cpp, MainMenuLevels.cpp,
// MainMenuGarage.cpp (bikes and characters), MainMenuLoading.cpp (views and the level load).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/scene/SceneManager.h"

namespace rr {

template <class T>
class TypeInfo;
class AudioSource;
namespace ui {
class Canvas;
class Text;
} // namespace ui

class MainMenuScript : public Behaviour {
public:
    static void describe(TypeInfo<MainMenuScript>& t);

    // Status values of sound and music.
    static constexpr int ON = 0;
    static constexpr int OFF = 1;

    // Scene-set and state fields, in declaration order.
    Ref<GameObject> noInternetConnection;
    std::string click, bgMusic;  // clip names
    Ref<AudioSource> musicSource, clickSource;
    int soundStatus = ON, musicStatus = ON;
    Ref<GameObject> playScreenCanvas, settingsScreenCanvas, ModeSelectionCanvas;
    Ref<GameObject> levelScreenCanvas, flyingLevelScreenCanvas, superHeroLevelScreenCanvas;
    Ref<GameObject> vehicleSelectionCanvas, playerSelectionCanvas, loadingScrenCanvas;
    std::vector<Ref<GameObject>> soundOnOff, musicOnOff, personalizedAdsOnOff, ghostOnOff;  // element 1: the OFF mark
    Ref<GameObject> superHeroModeLocked, flyingModeLocked, infiniteModeLocked, potraitModeLocked, expertModeLocked;
    Ref<GameObject> LockedMessageSuperHeroMode, LockedMessageFlyingMode, LockedMessageInfiniteMode,
        LockedMessagePotraitMode, LockedMessageExpertMode;
    std::vector<Ref<GameObject>> levelObjects, selectedImages;
    int selectedLevel = 0;
    std::vector<Ref<GameObject>> flyingLevelObjects, flyingSelectedImages;
    std::vector<Ref<GameObject>> superHeroLevelObjects, superHeroSelectedImages;
    std::vector<Ref<GameObject>> players;
    std::vector<std::string> playerNames;  // shown in playerNameText, as the bikes' names are
    Ref<ui::Text> playerNameText;
    std::vector<std::string> playerPrices;
    int playerCounter = 0;
    Ref<GameObject> playerBuyButton;
    Ref<ui::Text> playerPriceTag;
    Ref<GameObject> playerPriceTagPanel;
    Ref<GameObject> playerDisplayMessageText;  // a message box with a child text
    std::string playerLessCashMessage, playerSelectMessage;
    std::vector<int> playerRewardAdValues;
    Ref<ui::Text> playerRewardAdsText;
    Ref<GameObject> playerRewardAdsContainer;
    std::vector<Ref<GameObject>> vehicles;
    std::vector<std::string> vehicleNames, vehiclePrices;
    Ref<ui::Text> vehicleNameText, vehiclePricePlaceHolder;
    int vehicleCounter = 0;
    Ref<GameObject> buyButton, PriceTag;
    Ref<GameObject> displayMessageText;  // a message box with a child text
    std::string lessCashMessage, selectVehicleMessage;
    std::vector<int> vehicleRewardAdValues;
    Ref<ui::Text> vehicleRewardAdsText;
    Ref<GameObject> vehicleRewardAdsContainer;
    Ref<ui::Text> mainPanelTotalCash, modeSelectionTotalCash, careerLevelsTotalCash, superHeroLevelsTotalCash,
        flyingLevelsTotalCash, playerPanelTotalCash, vehiclePanelTotalCash;
    AsyncLoad loadingProgress;  // the level scene being loaded
    int careerTotalLevels = 0, superHeroTotalLevels = 0, flyingTotalLevels = 0;
    int infiniteModeLevelNumber = 0, potraitModeLevelNumber = 0;
    bool changeCameraSystem = false;
    Ref<GameObject> bikeCamera, characterCamera, bikePlatfrom;
    Ref<ui::Canvas> mainCanvas;
    float counter = 0;  // loading percentage, 0 ... 100
    int rewardVal = 0;  // the reward kind the pending rewarded ad pays for
    // Pages the play screen's link buttons open (an empty one opens nothing).
    std::string developerPageUrl, instagramLink, twitterLink, rateUsLink;

    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;

    // Play and settings screens, sounds, ads (MainMenuScript.cpp).
    void playScreenOptions(int option);
    void settingsScreenOptions(int option);
    void displayTotalCash();
    void buttonClick();
    void callAd();
    void callRewardAdToUnlock(int val);
    void rewardForRewardedAd(int rewardFor);
    void FreeCash();
    void OffInternetStatus();
    void RateUs();
    bool InternetStatus();
    void NetworkBackButton();

    // Mode selection (MainMenuModes.cpp).
    void modeSelectionScreenOptions(int option);
    void checkModeLocks();
    Routine modeLockMessage(Ref<GameObject> messageToActivate);

    // Level screens (MainMenuLevels.cpp).
    void updateLevels();
    void levelScreenOption(int option);
    void selectLevel(int clickedLevel);

    // Vehicle and character screens (MainMenuGarage.cpp).
    void carSelectionOptions(int option);
    void updateVehicle(int veh);
    void updateCashOptions(int veh);
    void playerSelectionOptions(int option);
    void updatePlayerCashOptions(int veh);
    void BuyMessageDestroy();

    // Views and the level load (MainMenuLoading.cpp).
    void activateBikeCamera();
    void activateCharacterCamera();
    void bikePlatformActivation(bool value);
    Routine showProgress();

    // Shows or hides an object that may be missing from the scene.
    static void show(const Ref<GameObject>& o, bool on);
    // Element `i` of a scene-set list; null when the list is shorter (scene data decides).
    template <class T>
    static const T* item(const std::vector<T>& list, int i) {
        return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<size_t>(i)] : nullptr;
    }

private:
    // Mode selection.
    void enterCharacterSelection(int levelNumber, bool portrait);
    void showLockMessage(const Ref<GameObject>& message);
    // Bikes and characters.
    void showVehicle(int index);
    void showPlayer(int index);
    bool buy(const std::string& ownedKey, const std::vector<std::string>& prices, int index,
             const Ref<GameObject>& messageBox, const std::string& lessCash);
    void showMessage(const Ref<GameObject>& messageBox, const std::string& text);
    void adWatchedForVehicle();
    void adWatchedForPlayer();
    // The level load behind the loading screen; back to `selection` when it is refused.
    void loadChosenLevel(const Ref<GameObject>& selection, const Ref<GameObject>& messageBox);
    void hideLevelScreens();
    void showVehicleScreen();

    RoutineHandle lockMessage_;
};

} // namespace rr
