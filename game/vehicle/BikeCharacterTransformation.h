#pragma once
// The one manager of the switch between the superhero on foot and a bike in a superhero level.
// The level starts with the chosen character spawned at the spawn point (initializeWithCharacter);
// walking into the trigger beside a parked bike opens the bike selection canvas, where the bike
// is bought with cash and selected; selecting it makes it the player's bike (changeToBike), and
// the on-screen button or key `getOffButton` (changeToCharacter) puts the character back on foot
// beside it. While on foot the bike stands still and keeps the "Player" tag and its place as the
// level's player; the score is never touched by the switch.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/common/LevelServices.h"

namespace rr {

template <class T>
class TypeInfo;
class GameControllerScript;
class GunManager;
class flyingTruck;
class ThirdPersonCamera;
class superHerosContainer;
class inGameBikeSelection;
namespace ui {
class Text;
}

class BikeCharacterTransformation : public Behaviour, public SuperheroStart {
public:
    static void describe(TypeInfo<BikeCharacterTransformation>& t);

    std::vector<Ref<GameObject>> superHeroBikes;
    std::vector<int> bikePrices;
    std::vector<Ref<GameObject>> superHeroCharacters;  // templates
    Ref<GameObject> bikeCamera;
    Ref<GameObject> levelObjectives;
    Ref<GameObject> cameraBrain;
    Ref<GameObject> bikeUI;
    Ref<GunManager> gunManager;
    Ref<flyingTruck> flyingTruckManager;
    Ref<GameControllerScript> gameManager;
    Ref<GameObject> selectedBike;
    Ref<superHerosContainer> selectBikeSuperHeros;
    int bikeNumber = 0;
    Ref<ThirdPersonCamera> characterCamera;
    Ref<GameObject> superHeroUI;
    Ref<GameObject> selectedSuperHero;
    Ref<GameObject> bikeSelectionCanvas;
    Ref<GameObject> selectButton;
    Ref<GameObject> buyButton;
    Ref<GameObject> pricePanel;
    Ref<GameObject> notEnoughCash;
    Ref<ui::Text> priceText;
    Ref<ui::Text> currentCashText;
    std::vector<Ref<GameObject>> Activators;
    // The on-screen button (and its key) that gets off the bike while riding.
    std::string getOffButton = "getOffBike";
    // The weapon controls: shown while riding a bike that carries a gun, hidden on any other.
    std::vector<Ref<GameObject>> gunControls;

    void awake() override;
    void update() override;

    void initializeWithCharacter() override;
    void changeToCharacter();
    void changeToBike(int bikeVal);
    void deactivateBike();
    void deactivateCharacter();
    void enableTransformationActivators();
    void disableTransformationActivators();
    void findRequiredObjects(GameObject& go);
    void activateCanvas(int bikeVal);
    void deactivateCanvas();
    void bikePurchase();
    void bikeSelect();
    void deactivateMessage();

    // The character is out walking (spawned and active).
    bool onFoot() const;
    // The ridden bike may be left now: it stands on its wheels, not in flight nor in a jump.
    bool canGetOff() const;

private:
    int storedSuperHero() const;
    GameObject* bikeAt(int index) const;
    GameObject* riderFigure() const;
    void followWithCharacterCamera();
    // The weapons and the flight logic: off while on foot, on while riding.
    void enableRidingSystems(bool on);
    // Points the flight logic at the bike now ridden and its rider figure, and shows the
    // take-off button only on a bike with wings.
    void wireFlight(GameObject& bike, GameObject* figure);
    void setBikeActive(GameObject& bike, bool riding);
    bool validBike(int index) const { return index >= 0 && bikeAt(index) != nullptr; }
    // Each bay where it stands from its parked bike, noted at the start; a bike left elsewhere
    // takes its bay along, so the character gets back on beside it.
    void noteBays();
    void moveBayTo(const GameObject& bike);

    struct Bay {
        Ref<inGameBikeSelection> trigger;
        Vec3 offset{0, 0, 0};
    };
    std::vector<Bay> bays_;
};

} // namespace rr
