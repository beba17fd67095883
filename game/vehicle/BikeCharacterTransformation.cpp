/*
 * Switches play between a character on foot and one of the level's parked bikes. It starts on foot
 * with the riding systems off; a selection canvas remembers a bike's number, which is then bought
 * or selected. Mounting hides the character, fills the shared gun and flight managers from the
 * bike's object tree and connects the bike to the game manager. Getting off stops the bike where
 * it stands, puts the character next to it and brings its selection trigger along. Whether the
 * player walks or rides is read from the character object being active.
 */
#include "game/vehicle/BikeCharacterTransformation.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/PrefsStore.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/Text.h"
#include "game/common/GameModes.h"
#include "game/camera/BikeCamera.h"
#include "game/common/PrefsKeys.h"
#include "game/hud/BikeGUI.h"
#include "game/menu/superHerosContainer.h"
#include "game/play/GameControllerScript.h"
#include "game/vehicle/FlyingTruck.h"
#include "game/vehicle/Gun.h"
#include "game/vehicle/GunManager.h"
#include "game/vehicle/TruckCollision.h"
#include "game/vehicle/inGameBikeSelection.h"
#include "engine/animation/Animator.h"
#include "kit/bike/BikeController.h"
#include "kit/bike/BikeInterfaces.h"
#include "kit/bike/BikeLights.h"
#include "kit/bike/RiderAnimation.h"
#include "kit/character/ThirdPersonCamera.h"
#include "kit/input/VirtualInput.h"

namespace rr {

namespace {

// Objects the level leaves unset are skipped, so callers need no null checks of their own.
void setShown(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

} // namespace

void BikeCharacterTransformation::describe(TypeInfo<BikeCharacterTransformation>& t) {
    using B = BikeCharacterTransformation;
    // selectedSuperHero, selectBikeSuperHeros and bays_ are not registered: they are filled during
    // play by initializeWithCharacter, findRequiredObjects and noteBays.
    t.field("superHeroBikes", &B::superHeroBikes)
        .field("bikePrices", &B::bikePrices)
        .field("superHeroCharacters", &B::superHeroCharacters)
        .field("bikeCamera", &B::bikeCamera)
        .field("levelObjectives", &B::levelObjectives)
        .field("cameraBrain", &B::cameraBrain)
        .field("bikeUI", &B::bikeUI)
        .field("gunManager", &B::gunManager)
        .field("flyingTruckManager", &B::flyingTruckManager)
        .field("gameManager", &B::gameManager)
        .field("selectedBike", &B::selectedBike)
        .field("bikeNumber", &B::bikeNumber)
        .field("characterCamera", &B::characterCamera)
        .field("superHeroUI", &B::superHeroUI)
        .field("bikeSelectionCanvas", &B::bikeSelectionCanvas)
        .field("selectButton", &B::selectButton)
        .field("buyButton", &B::buyButton)
        .field("pricePanel", &B::pricePanel)
        .field("notEnoughCash", &B::notEnoughCash)
        .field("priceText", &B::priceText)
        .field("currentCashText", &B::currentCashText)
        .field("Activators", &B::Activators)
        .field("getOffButton", &B::getOffButton)
        .field("gunControls", &B::gunControls);
    t.method("initializeWithCharacter", &B::initializeWithCharacter)
        .method("changeToCharacter", &B::changeToCharacter)
        .method("changeToBike", &B::changeToBike)
        .method("activateCanvas", &B::activateCanvas)
        .method("deactivateCanvas", &B::deactivateCanvas)
        .method("bikePurchase", &B::bikePurchase)
        .method("bikeSelect", &B::bikeSelect)
        .method("deactivateMessage", &B::deactivateMessage)
        .method("enableTransformationActivators", &B::enableTransformationActivators)
        .method("disableTransformationActivators", &B::disableTransformationActivators);
}

void BikeCharacterTransformation::awake() {
    World& w = world();
    // Searches only for managers not already set, so an assigned reference wins. A search may
    // still find nothing, which is why later uses test each manager first.
    if (!gameManager) gameManager = Ref<GameControllerScript>(w.findObjectOfType<GameControllerScript>());
    if (!gunManager) gunManager = Ref<GunManager>(w.findObjectOfType<GunManager>());
    if (!flyingTruckManager) flyingTruckManager = Ref<flyingTruck>(w.findObjectOfType<flyingTruck>());
}

void BikeCharacterTransformation::enableRidingSystems(bool on) {
    if (flyingTruckManager) flyingTruckManager->setEnabled(on);
    if (gunManager) gunManager->setEnabled(on);
}

// Points the one shared flight manager at the bike being mounted. It has to run after
// findRequiredObjects, which decides whether flyingObjects is set for this bike. Without a rider
// figure both animation references are emptied, so none stay from the previous bike.
void BikeCharacterTransformation::wireFlight(GameObject& bike, GameObject* figure) {
    flyingTruck* flight = flyingTruckManager.get();
    if (!flight) return;
    flight->player = Ref<GameObject>(&bike);
    flight->playerTransform = Ref<Transform>(&bike.transform());
    flight->bikeAnimationController = Ref<RiderAnimation>(figure ? figure->getComponent<RiderAnimation>() : nullptr);
    flight->bikePlayerAnimator = Ref<Animator>(figure ? figure->getComponent<Animator>() : nullptr);
    flight->_camera = Ref<BikeCamera>(bikeCamera ? bikeCamera->getComponent<BikeCamera>() : nullptr);
    flight->gameManager = gameManager;
    flight->flyingObjectsActivationStatus();
    // Only a bike that carries wings gets the take-off button.
    const bool wings = flight->flyingObjects != nullptr;
    setShown(flight->startFlyButton, wings);
    setShown(flight->startLandingButton, false);
}

void BikeCharacterTransformation::update() {
    // The press is only a request: changeToCharacter still refuses it through canGetOff, so
    // pressing in mid-air does nothing.
    if (selectedBike && !onFoot() && VirtualInput::getButtonDown(world(), getOffButton)) changeToCharacter();
}

// Getting off needs a mounted bike that is neither flying nor landing and that stands on the
// ground. A bike without a controller has nothing to report its wheels' contact and counts as
// grounded.
bool BikeCharacterTransformation::canGetOff() const {
    if (!selectedBike || onFoot()) return false;
    if (const flyingTruck* flight = flyingTruckManager.get(); flight && (flight->airborne() || flight->inLandingMode))
        return false;
    const BikeController* controller = selectedBike->getComponentInChildren<BikeController>(true);
    return !controller || controller->grounded();
}

// This one number indexes both superHeroCharacters and the superHeros of a bike's container, so
// the two lists must keep the same order for walker and rider to match. It comes back unchecked;
// both users test its range.
int BikeCharacterTransformation::storedSuperHero() const { return world().prefs().getInt(keys::kSelectedSuperHero); }

// Gives null for a negative number, one past the end or an empty slot. The same number also
// indexes bikePrices and the ownership keys, so reordering the bikes means reordering the prices
// as well.
GameObject* BikeCharacterTransformation::bikeAt(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= superHeroBikes.size()) return nullptr;
    return superHeroBikes[static_cast<size_t>(index)].get();
}

// Looks in the container that findRequiredObjects stored, so changeToBike may ask for the figure
// only after that walk through the bike.
GameObject* BikeCharacterTransformation::riderFigure() const {
    const superHerosContainer* container = selectBikeSuperHeros.get();
    const int k = storedSuperHero();
    if (!container || k < 0 || static_cast<size_t>(k) >= container->superHeros.size()) return nullptr;
    Transform* figure = container->superHeros[static_cast<size_t>(k)].get();
    return figure ? &figure->gameObject() : nullptr;
}

// No separate flag exists: hiding or showing the character is what changes the mode. Without a
// character this is false, so a selected bike then counts as ridden.
bool BikeCharacterTransformation::onFoot() const { return selectedSuperHero && selectedSuperHero->activeInHierarchy(); }

void BikeCharacterTransformation::followWithCharacterCamera() {
    if (!characterCamera) return;
    // The target is set before the camera object is switched on, so it does not wake up following
    // something else.
    characterCamera->setTarget(selectedSuperHero ? &selectedSuperHero->transform() : nullptr);
    characterCamera->gameObject().setActive(true);
}

void BikeCharacterTransformation::initializeWithCharacter() {
    enableRidingSystems(false);
    setShown(bikeCamera, false);
    setShown(levelObjectives, false);
    setShown(cameraBrain, false);
    setShown(bikeUI, false);
    const int k = storedSuperHero();
    const GameObject* original =
        k >= 0 && static_cast<size_t>(k) < superHeroCharacters.size() ? superHeroCharacters[static_cast<size_t>(k)].get() : nullptr;
    const Transform* spawn = gameManager ? gameManager->instPoint.get() : nullptr;
    if (original) {
        const Vec3 at = spawn ? spawn->position() : transform().position();
        // Without a spawn point the character appears at this object's own position, unrotated:
        // with w first, (1, 0, 0, 0) is the identity.
        const Quat facing = spawn ? spawn->rotation() : Quat(1, 0, 0, 0);
        GameObject* hero = world().instantiate(*original, at, facing);
        // onFoot() depends on the active state, so the copy is switched on whatever state its
        // template was in.
        if (hero) hero->setActive(true);
        selectedSuperHero = Ref<GameObject>(hero);
    } else {
        world().log().write("No superhero character " + std::to_string(k) + " in this level");
    }
    followWithCharacterCamera();
    setShown(superHeroUI, true);
    // Taken at the start, while the bikes still stand at their parking places; the offsets would
    // be wrong once one had been ridden away.
    noteBays();
}

// Stores each trigger's position relative to its bike. With a trigger at x = 12 and its bike at x
// = 10 the offset is 2; if the bike is later left at x = 50, moveBayTo puts the trigger at x = 52.
// Triggers that name no existing bike are left out and stay where they are.
void BikeCharacterTransformation::noteBays() {
    bays_.clear();
    for (inGameBikeSelection* bay : world().findObjectsOfType<inGameBikeSelection>(true))
        if (const GameObject* bike = bikeAt(bay->bikeValue))
            bays_.push_back({Ref<inGameBikeSelection>(bay), bay->transform().position() - bike->transform().position()});
}

// The offset is added along the world axes, so the trigger keeps its side of the bike in the world
// whichever way the bike now faces. Several triggers for one bike all move.
void BikeCharacterTransformation::moveBayTo(const GameObject& bike) {
    for (const Bay& bay : bays_)
        if (bay.trigger && bikeAt(bay.trigger->bikeValue) == &bike)
            bay.trigger->transform().setPosition(bike.transform().position() + bay.offset);
}

// Turns one bike between ridden and parked. Parked, its body is kinematic, so physics no longer
// moves it, and its controller, display and collision handling are off. Parts the bike lacks are
// skipped.
void BikeCharacterTransformation::setBikeActive(GameObject& bike, bool riding) {
    if (auto* body = bike.getComponent<Rigidbody>()) {
        // Motion is cleared before the body becomes kinematic, so the bike is not parked with
        // speed left over from the ride.
        if (!riding) {
            body->setVelocity({0, 0, 0});
            body->setAngularVelocity({0, 0, 0});
        }
        body->setIsKinematic(!riding);
    }
    if (auto* controller = bike.getComponentInChildren<BikeController>(true)) controller->setEnabled(riding);
    if (auto* gui = bike.getComponentInChildren<BikeGUI>(true)) gui->setEnabled(riding);
    if (auto* collision = bike.getComponentInChildren<truckCollision>(true)) collision->setEnabled(riding);
}

// Leaves selectedBike set on purpose of its callers' needs: changeToCharacter still reads the
// bike's position and moves its trigger afterwards.
void BikeCharacterTransformation::deactivateBike() {
    setShown(bikeCamera, false);
    setShown(levelObjectives, false);
    setShown(cameraBrain, false);
    setShown(bikeUI, false);
    if (selectedBike) setBikeActive(*selectedBike, false);
    if (GameObject* figure = riderFigure()) figure->setActive(false);
    // The riding controls go with the bike; mounting shows them again.
    if (gameManager) gameManager->ToggleControlElements(0);
}

// Hides the character but keeps the object, since changeToCharacter brings the same one back. From
// here on onFoot() is false.
void BikeCharacterTransformation::deactivateCharacter() {
    setShown(selectedSuperHero, false);
    setShown(superHeroUI, false);
    if (characterCamera) characterCamera->gameObject().setActive(false);
}

void BikeCharacterTransformation::changeToCharacter() {
    if (!selectedSuperHero) return;  // no character to get off as
    // A bike left in the air would hang there, stopped, with the character falling beside it.
    if (!canGetOff()) return;
    // canGetOff() is true only with a bike selected, so selectedBike can be dereferenced from here
    // on without another test.
    deactivateBike();
    enableRidingSystems(false);
    const Vec3 bike = selectedBike->transform().position();
    // One unit along the world's negative x, whatever the bike's heading: a bike at (10, 2, 5)
    // puts the character at (9, 2, 5). It is moved while still hidden, so it never shows at the
    // place where it mounted.
    selectedSuperHero->transform().setPosition({bike.x - 1, bike.y, bike.z});
    selectedSuperHero->setActive(true);
    // Out of whatever it stands in at that spot (the bike, the ground), so it never sticks.
    if (auto* cc = selectedSuperHero->getComponent<CharacterController>()) cc->move({0, 0, 0});
    followWithCharacterCamera();
    setShown(superHeroUI, true);
    // The trigger follows the bike, so the player can mount it again where it was left.
    moveBayTo(*selectedBike);
    enableTransformationActivators();
}

void BikeCharacterTransformation::enableTransformationActivators() {
    for (const Ref<GameObject>& o : Activators) setShown(o, true);
}

// changeToBike does not hide these itself; bikeSelect does so just before calling it, and any
// other caller has to take care of it.
void BikeCharacterTransformation::disableTransformationActivators() {
    for (const Ref<GameObject>& o : Activators) setShown(o, false);
}

// Walks the bike's whole object tree, parents before children, and collects what the managers
// need. Where several objects match, the one visited last wins, except for colliders, which are
// all added to the list.
void BikeCharacterTransformation::findRequiredObjects(GameObject& go) {
    if (auto* container = go.getComponent<superHerosContainer>()) selectBikeSuperHeros = Ref<superHerosContainer>(container);
    // Re-tagged first, so an object with a collider is never taken for the gun or the wings.
    if (Collider* collider = go.getComponent<Collider>()) {
        go.setTag("Player");
        if (gunManager) gunManager->playerCollider.emplace_back(collider);
    }
    // An object tagged as a gun but without a Gun component stores null, and the bike then counts
    // as unarmed.
    if (go.tag() == "Gun" && gunManager) gunManager->currentGun = Ref<Gun>(go.getComponent<Gun>());
    if (go.tag() == "flyingObjects" && flyingTruckManager) flyingTruckManager->flyingObjects = Ref<GameObject>(&go);
    for (Transform* child : go.transform().children()) findRequiredObjects(child->gameObject());
}

// Mounts a bike in an order that matters: the old gun and wings are cleared, the new bike is
// searched, and only then are the gun controls, the rider figure and the flight set up from what
// was found.
void BikeCharacterTransformation::changeToBike(int bikeVal) {
    GameObject* bike = bikeAt(bikeVal);
    // Tested before anything is hidden, so an unknown number leaves the player on foot with
    // everything as it was.
    if (!bike) {
        world().log().write("No bike " + std::to_string(bikeVal) + " in this level");
        return;
    }
    deactivateCharacter();
    // What the last bike carried goes with it: a bike without a gun fires nothing, one without
    // wings has none to fly on.
    if (gunManager) gunManager->currentGun = nullptr;
    if (flyingTruckManager) flyingTruckManager->flyingObjects = nullptr;
    findRequiredObjects(*bike);
    const bool gun = gunManager && gunManager->currentGun;
    // The manager keeps its own fire rate, so it has to be copied from the gun just found.
    if (gun) gunManager->fireRate = gunManager->currentGun->fireRate;
    for (const Ref<GameObject>& o : gunControls) setShown(o, gun);
    setShown(cameraBrain, true);
    selectedBike = Ref<GameObject>(bike);
    bike->setTag("Player");
    if (gameManager) gameManager->playerRef = selectedBike;
    GameObject* figure = riderFigure();
    if (figure) figure->setActive(true);
    setShown(bikeCamera, true);
    if (gameManager) gameManager->SetCamera();
    enableRidingSystems(true);
    setShown(bikeUI, true);
    // The bike's display writes into the game manager's gear, speed and needle elements. They are
    // handed over before setBikeActive enables the display.
    if (auto* gui = bike->getComponentInChildren<BikeGUI>(true); gui && gameManager) {
        gui->GearText = gameManager->gear;
        gui->speedText = gameManager->speed;
        gui->tachometerNeedle = gameManager->needle;
    }
    if (gameManager) gameManager->playerLights = Ref<BikeLights>(bike->getComponentInChildren<BikeLights>(true));
    // From here physics moves the bike and its controller runs, so this waits until the references
    // above are in place.
    setBikeActive(*bike, true);
    setShown(levelObjectives, true);
    if (gameManager) gameManager->currentState = GameState::isGamePlay;
    // The rider falls back on the scene's resetter after a crash.
    if (figure)
        if (auto* rider = figure->getComponent<RiderAnimation>()) rider->resetter = findInterface<BikeResetter>(world());
    wireFlight(*bike, figure);
    const PrefsStore& prefs = world().prefs();
    // Portrait mode forces control type 0: a stored type of 2 gives 0 in portrait and 2 in other
    // modes.
    const int controlType = prefs.getInt(keys::kMode) == mode::kPortrait ? 0 : prefs.getInt(keys::kTypeOfControl);
    if (gameManager) gameManager->activateControlSelectionDialogue(controlType);
}

void BikeCharacterTransformation::activateCanvas(int bikeVal) {
    setShown(bikeSelectionCanvas, true);
    const PrefsStore& prefs = world().prefs();
    if (currentCashText) currentCashText->text = std::to_string(prefs.getInt(keys::kCash));
    // Any non-zero value counts as owned. Owned bikes offer the select button, the others the buy
    // button and the price.
    const bool owned = prefs.getInt(keys::vehicleOwned(bikeVal)) != 0;
    setShown(selectButton, owned);
    setShown(buyButton, !owned);
    setShown(pricePanel, !owned);
    if (!owned && priceText && bikeVal >= 0 && static_cast<size_t>(bikeVal) < bikePrices.size())
        priceText->text = std::to_string(bikePrices[static_cast<size_t>(bikeVal)]);
    // The buy and select handlers take no argument, so this is how they know which bike the canvas
    // is about.
    bikeNumber = bikeVal;
}

void BikeCharacterTransformation::deactivateCanvas() { setShown(bikeSelectionCanvas, false); }

// Buys the bike on the canvas without mounting it. With 500 in cash and a price of 300, the bike
// becomes owned, 200 stays and the score drops by 300. Cash equal to the price is enough and
// leaves 0. A number without a price buys nothing.
void BikeCharacterTransformation::bikePurchase() {
    if (bikeNumber < 0 || static_cast<size_t>(bikeNumber) >= bikePrices.size()) return;
    PrefsStore& prefs = world().prefs();
    const int price = bikePrices[static_cast<size_t>(bikeNumber)];
    const int cash = prefs.getInt(keys::kCash);
    if (cash < price) {
        setShown(notEnoughCash, true);
        // Nothing has been stored at this point; only the message appears, and the delayed call
        // hides it again.
        invoke(&BikeCharacterTransformation::deactivateMessage, 3.0f);
        return;
    }
    prefs.setInt(keys::vehicleOwned(bikeNumber), 1);
    prefs.setInt(keys::kCash, cash - price);
    // The level's score is the cash a game over gives back: the bike stays paid for.
    prefs.setInt(keys::kScore, prefs.getInt(keys::kScore) - price);
    if (currentCashText) currentCashText->text = std::to_string(cash - price);
    // The head-up display's cash too, which otherwise shows the cash before the purchase.
    if (gameManager && gameManager->coinsText) gameManager->coinsText->text = std::to_string(cash - price);
    // Brings the open canvas to the state activateCanvas shows for an owned bike, so it can be
    // selected without reopening.
    setShown(selectButton, true);
    setShown(buyButton, false);
    setShown(pricePanel, false);
}

// An invalid number returns before anything changes, leaving the canvas open. Ownership is not
// tested here: the select button is shown only for owned bikes.
void BikeCharacterTransformation::bikeSelect() {
    if (!validBike(bikeNumber)) return;
    disableTransformationActivators();
    changeToBike(bikeNumber);
    deactivateCanvas();
}

// Runs by the delayed call from bikePurchase.
void BikeCharacterTransformation::deactivateMessage() { setShown(notEnoughCash, false); }

} // namespace rr
