// The superhero's switch between foot and bike: the start on foot, the bike selection canvas
// with buying and selecting, riding, getting off beside the bike and back on, and the player's
// bike moved under another parent.
#include <gtest/gtest.h>

#include "engine/physics/CharacterController.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/ui/Text.h"
#include "game/common/PrefsKeys.h"
#include "game/menu/superHerosContainer.h"
#include "game/play/FinalDestination.h"
#include "game/track/CarReset.h"
#include "game/track/Hazards.h"
#include "game/vehicle/BikeCharacterTransformation.h"
#include "game/vehicle/FlyingTruck.h"
#include "game/vehicle/Gun.h"
#include "game/vehicle/GunManager.h"
#include "game/vehicle/changePlayerParent.h"
#include "game/vehicle/inGameBikeSelection.h"
#include "kit/character/CharacterFigure.h"
#include "kit/character/ThirdPersonCamera.h"
#include "kit/character/ThirdPersonCharacter.h"
#include "kit/input/VirtualButton.h"
#include "tests/support/LevelWorld.h"

namespace rr::test {
namespace {

// Sets both the number of character templates and the number of rider figures on each bike, so one
// index k names the same character in both.
constexpr int kHeroes = 3;

// Builds a small superhero level by hand: a floor, character templates, two parked bikes with
// their selection triggers, and the objects that the transformation manager switches on and off.
// Tests then act on the manager directly, walk the character into triggers or press the get-off
// key, and read the result from the panels, the prefs and the bikes.
class Superhero : public testing::Test {
protected:
    // The prefs go into the world at construction, before SetUp creates the manager, so its start
    // already sees the stored character and cash. Derived fixtures pass a set of their own.
    explicit Superhero(std::map<std::string, int> prefs = {{keys::kSelectedSuperHero, 2}, {keys::kCash, 3000}})
        : w({.content = "", .buildIndex = 1, .physics = Physics::On, .prefs = std::move(prefs)}) {}

    void SetUp() override {
        World& world = *w;
        world.setComponentCopier(&w.registry);  // the character is copied from its template
        GameObject& floor = world.createObject("Floor");
        // A 1 m thick box centred at -0.5 puts the walking surface at y = 0.
        floor.transform().setPosition({0, -0.5f, 0});
        floor.addComponent<BoxCollider>()->setSize({100, 1, 100});
        for (int k = 0; k < kHeroes; ++k) heroes.push_back(&characterTemplate(k));
        // Bike 0 carries a gun and wings, bike 1 neither.
        for (int b = 0; b < 2; ++b) bikes.push_back(&parkedBike(b, {6.0f + 6 * b, 0.5f, 4}, b == 0));

        // The scene is wired as one batch: every reference on the manager is filled in before
        // endBatch and before the first frames run.
        world.beginBatch();
        GameObject& spawn = world.createObject("Spawn");
        spawn.transform().setPosition({0, 1, 0});
        for (const char* name : {"BikeCamera", "LevelObjectives", "CameraBrain", "BikeUI", "HeroUI", "Canvas",
                                 "Select", "Buy", "PricePanel", "NotEnoughCash", "Activator"})
            panels[name] = &world.createObject(name);
        GameObject& cam = world.createObject("CharacterCamera");
        // Off at first, so a test that finds the camera on knows the manager turned it on.
        cam.setActive(false);
        camera = cam.addComponent<ThirdPersonCamera>();
        GameObject& gcObject = world.createObject("GameController");
        gcObject.setTag("GameController");
        gc = gcObject.addComponent<GameControllerScript>();
        gc->isSuperHeroMode = true;
        gc->instPoint = Ref<Transform>(&spawn.transform());
        guns = world.createObject("GunManager").addComponent<GunManager>();
        flight = world.createObject("FlyingTruck").addComponent<flyingTruck>();
        GameObject& managerObject = world.createObject("Transformation");
        manager = managerObject.addComponent<BikeCharacterTransformation>();
        // The lists are parallel: the position in superHeroBikes is also the index into
        // bikePrices, the number in vehicleOwned and the bikeValue of the trigger. Bike 0 costs
        // nothing, and bike 1 costs exactly the 3000 of cash that the default prefs give.
        for (GameObject* b : bikes) manager->superHeroBikes.emplace_back(b);
        manager->bikePrices = {0, 3000};
        // The order has to follow k, because the stored selection is an index into this list: 2
        // picks Hero2.
        for (GameObject* h : heroes) manager->superHeroCharacters.emplace_back(h);
        manager->bikeCamera = Ref<GameObject>(panels["BikeCamera"]);
        manager->levelObjectives = Ref<GameObject>(panels["LevelObjectives"]);
        manager->cameraBrain = Ref<GameObject>(panels["CameraBrain"]);
        manager->bikeUI = Ref<GameObject>(panels["BikeUI"]);
        manager->superHeroUI = Ref<GameObject>(panels["HeroUI"]);
        manager->bikeSelectionCanvas = Ref<GameObject>(panels["Canvas"]);
        manager->selectButton = Ref<GameObject>(panels["Select"]);
        manager->buyButton = Ref<GameObject>(panels["Buy"]);
        manager->pricePanel = Ref<GameObject>(panels["PricePanel"]);
        manager->notEnoughCash = Ref<GameObject>(panels["NotEnoughCash"]);
        manager->Activators.emplace_back(panels["Activator"]);
        manager->characterCamera = Ref<ThirdPersonCamera>(camera);
        priceText = panels["PricePanel"]->addComponent<ui::Text>();
        cashText = panels["Canvas"]->addComponent<ui::Text>();
        manager->priceText = Ref<ui::Text>(priceText);
        manager->currentCashText = Ref<ui::Text>(cashText);
        GameObject& takeOff = world.createObject("TakeOff");
        // This button hangs on the flight component and not on the manager; it is put among the
        // panels just so that shown-or-hidden checks can reach it.
        flight->startFlyButton = Ref<GameObject>(&takeOff);
        panels["TakeOff"] = &takeOff;
        manager->gunControls.emplace_back(&world.createObject("WeaponButtons"));
        GameObject& getOff = world.createObject("GetOff");
        auto* button = getOff.addComponent<VirtualButton>();
        // Ties the E key to the get-off button, so tests can press Key::E rather than call
        // changeToCharacter.
        button->buttonName = "getOffBike";
        button->key = "E";
        // Both start hidden, so seeing either one later is the work of a trigger or a purchase.
        panels["Canvas"]->setActive(false);
        panels["NotEnoughCash"]->setActive(false);
        world.endBatch();
        // A few frames let the start code run; only then does selectedSuperHero refer to a
        // character, which hero() relies on.
        w.frames(5);
    }

    GameObject& characterTemplate(int k) {
        GameObject& t = w->createObject("Hero" + std::to_string(k));
        // Templates stay inactive; the character that walks about is a copy of one of them.
        t.setActive(false);
        t.setTag("Player");
        auto* cc = t.addComponent<CharacterController>();
        cc->setRadius(0.35f);
        cc->setHeight(1.8f);
        t.addComponent<ThirdPersonCharacter>();
        // The red part, 0.1 * k, marks the template: a copy of Hero2 carries 0.2, which is how a
        // test recognizes whose copy it holds.
        t.addComponent<CharacterFigure>()->suitColor = Color{0.1f * k, 0.2f, 0.3f, 1};
        return t;
    }

    // A bike standing inert, with a rider figure per character and a selection trigger beside it.
    GameObject& parkedBike(int index, const Vec3& at, bool armed) {
        World& world = *w;
        world.beginBatch();
        GameObject& bike = world.createObject("Bike" + std::to_string(index));
        bike.transform().setPosition(at);
        auto* body = bike.addComponent<Rigidbody>();
        // Kinematic while parked, so it stays put. Tests read this flag to tell a ridden bike,
        // which is not kinematic, from one left standing.
        body->setIsKinematic(true);
        GameObject& frame = world.createObject("Frame", &bike.transform());
        frame.addComponent<BoxCollider>()->setSize({0.4f, 0.8f, 1.8f});
        GameObject& seat = world.createObject("Seat", &bike.transform());
        // The figures are named by index and all start hidden, so rider() can look up
        // "Seat/Rider2" and see whether mounting showed the right one.
        for (int k = 0; k < kHeroes; ++k) world.createObject("Rider" + std::to_string(k), &seat.transform()).setActive(false);
        seat.addComponent<superHerosContainer>()->showSelected = false;
        if (armed) {
            GameObject& gun = world.createObject("Gun", &bike.transform());
            gun.setTag("Gun");
            gun.addComponent<Gun>();
            world.createObject("Wings", &bike.transform()).setTag("flyingObjects");
        }
        // The trigger is no child of the bike, so moving the bike alone does not carry it along.
        // For bike 0 at x = 6 its box spans x 3 to 5 and z 3 to 5; for bike 1 at x = 12 it spans x
        // 9 to 11. Tests therefore walk to x = 4 or x = 10.
        GameObject& trigger = world.createObject("Trigger" + std::to_string(index));
        trigger.transform().setPosition(at + Vec3(-2, 0.5f, 0));
        auto* box = trigger.addComponent<BoxCollider>();
        box->setSize({2, 2, 2});
        box->setIsTrigger(true);
        trigger.addComponent<inGameBikeSelection>()->bikeValue = index;
        world.endBatch();
        return bike;
    }

    GameObject& hero() { return *manager->selectedSuperHero; }
    // Moves the character in one jump, then runs three frames so that triggers notice who has
    // entered or left. Callers pass y = 0.95, half the 1.8 m height plus 5 cm.
    void walkTo(const Vec3& at) {
        hero().transform().setPosition(at);
        w.frames(3);
    }
    // The name must be one stored by SetUp: looking up an unknown one would insert a null pointer
    // and then dereference it.
    bool shown(const char* name) { return panels[name]->activeSelf(); }
    bool rider(int bike, int k) {
        return bikes[bike]->transform().find("Seat/Rider" + std::to_string(k))->gameObject().activeSelf();
    }
    int pref(const std::string& key) { return w->prefs().getInt(key); }
    // The copier points into w, so it is unhooked before the fixture is destroyed.
    void TearDown() override { w->setComponentCopier(nullptr); }

    // Declared first and so destroyed last: the raw pointers below refer to objects in its world
    // and own nothing.
    LevelWorld w;
    std::vector<GameObject*> heroes, bikes;
    std::map<std::string, GameObject*> panels;
    ThirdPersonCamera* camera = nullptr;
    GameControllerScript* gc = nullptr;
    BikeCharacterTransformation* manager = nullptr;
    GunManager* guns = nullptr;
    flyingTruck* flight = nullptr;
    ui::Text* priceText = nullptr;
    ui::Text* cashText = nullptr;
};

TEST_F(Superhero, LevelStartsOnFootAsTheStoredCharacterAtTheSpawnPoint) {
    ASSERT_TRUE(manager->selectedSuperHero);
    EXPECT_TRUE(hero().activeInHierarchy());
    EXPECT_EQ(hero().tag(), "Player");
    const CharacterFigure* figure = hero().getComponent<CharacterFigure>();
    ASSERT_NE(figure, nullptr);
    // Compares the red part with that of template 2, the stored choice, since the copy is a
    // different object from its template.
    EXPECT_EQ(figure->suitColor.r, heroes[2]->getComponent<CharacterFigure>()->suitColor.r);
    EXPECT_NEAR(hero().transform().position().x, 0, 0.05f);
    EXPECT_NEAR(hero().transform().position().z, 0, 0.05f);
    EXPECT_TRUE(camera->gameObject().activeSelf());
    EXPECT_EQ(camera->target.get(), &hero().transform());
    EXPECT_TRUE(shown("HeroUI"));
    for (const char* off : {"BikeCamera", "LevelObjectives", "CameraBrain", "BikeUI"}) EXPECT_FALSE(shown(off)) << off;
    EXPECT_TRUE(shown("Activator"));  // left as the scene has it
    EXPECT_EQ(gc->currentState, GameState::isObjective);  // nothing ends the level on foot
    EXPECT_EQ(gc->playerRef.get(), nullptr);
    EXPECT_FALSE(guns->enabled());  // no weapons nor flight on foot
    EXPECT_FALSE(flight->enabled());
}

TEST_F(Superhero, TheWeaponsAndTheFlightTakeTheRiddenBike) {
    // Ownership is stored first, then bikeNumber and bikeSelect stand in for walking to the bay
    // and pressing the button. Many tests below mount this way.
    w->prefs().setInt(keys::vehicleOwned(0), 1);
    manager->bikeNumber = 0;
    manager->bikeSelect();
    EXPECT_TRUE(guns->enabled());
    EXPECT_TRUE(flight->enabled());
    EXPECT_EQ(guns->currentGun.get(), bikes[0]->transform().find("Gun")->gameObject().getComponent<Gun>());
    // Just the frame's box counts as the bike's collider; the selection trigger is a separate
    // object and must not be picked up.
    ASSERT_EQ(guns->playerCollider.size(), 1u);
    EXPECT_EQ(&guns->playerCollider[0]->gameObject(), &bikes[0]->transform().find("Frame")->gameObject());
    EXPECT_EQ(flight->flyingObjects.get(), &bikes[0]->transform().find("Wings")->gameObject());
    EXPECT_EQ(flight->player.get(), bikes[0]);
    EXPECT_EQ(flight->playerTransform.get(), &bikes[0]->transform());
    EXPECT_EQ(flight->gameManager.get(), gc);
    manager->changeToCharacter();
    EXPECT_FALSE(guns->enabled());
    EXPECT_FALSE(flight->enabled());
    // The colliders are appended again on every mount, as the list is never cleared.
    manager->bikeSelect();
    EXPECT_EQ(guns->playerCollider.size(), 2u);
}

TEST_F(Superhero, CanvasOffersAnOwnedBikeToSelectAndAnotherToBuy) {
    w->prefs().setInt(keys::vehicleOwned(0), 1);
    walkTo({4, 0.95f, 4});
    ASSERT_TRUE(shown("Canvas"));
    EXPECT_TRUE(shown("Select"));
    EXPECT_FALSE(shown("Buy"));
    EXPECT_FALSE(shown("PricePanel"));
    EXPECT_EQ(cashText->text, "3000");
    // A spot outside both triggers, so the canvas has to close before the second bike opens it
    // again with other contents.
    walkTo({0, 0.95f, -4});
    EXPECT_FALSE(shown("Canvas"));  // out of the trigger, nothing bought
    walkTo({10, 0.95f, 4});
    ASSERT_TRUE(shown("Canvas"));
    EXPECT_EQ(manager->bikeNumber, 1);
    EXPECT_FALSE(shown("Select"));
    EXPECT_TRUE(shown("Buy"));
    EXPECT_TRUE(shown("PricePanel"));
    EXPECT_EQ(priceText->text, "3000");
}

TEST_F(Superhero, BuyingWithExactlyThePriceLeavesNothingAndKeepsTheBikePaidOnAGameOver) {
    const int score = pref(keys::kScore);
    auto* hudCash = w->createObject("HudCash").addComponent<ui::Text>();
    hudCash->text = "3000";
    // The head-up display's text is handed to the game controller by hand, so that a purchase has
    // something to refresh beside the canvas.
    gc->coinsText = Ref<ui::Text>(hudCash);
    walkTo({10, 0.95f, 4});
    // Cash and price are both 3000, the boundary case: equality has to be enough to buy.
    manager->bikePurchase();
    EXPECT_EQ(pref(keys::vehicleOwned(1)), 1);
    EXPECT_EQ(pref(keys::kCash), 0);
    // The score falls by the same 3000 as the cash. It is measured against the value read before
    // the purchase, so the test does not depend on where it started.
    EXPECT_EQ(pref(keys::kScore), score - 3000);
    EXPECT_EQ(cashText->text, "0");
    EXPECT_EQ(hudCash->text, "0");  // the head-up display's cash as well
    EXPECT_TRUE(shown("Select"));
    EXPECT_FALSE(shown("Buy"));
    EXPECT_FALSE(shown("PricePanel"));
}

TEST_F(Superhero, NotEnoughCashShowsTheMessageForThreeSecondsAndChangesNothing) {
    // One short of the price, the nearest case that has to be refused.
    w->prefs().setInt(keys::kCash, 2999);
    walkTo({10, 0.95f, 4});
    manager->bikePurchase();
    EXPECT_TRUE(shown("NotEnoughCash"));
    EXPECT_EQ(pref(keys::kCash), 2999);
    EXPECT_EQ(pref(keys::vehicleOwned(1)), 0);
    EXPECT_TRUE(shown("Buy"));
    // The two waits bracket the three seconds: the message still stands at 2.8 s and is gone at
    // 3.1 s.
    w.seconds(2.8f);
    EXPECT_TRUE(shown("NotEnoughCash"));
    w.seconds(0.3f);
    EXPECT_FALSE(shown("NotEnoughCash"));
}

TEST_F(Superhero, SelectingRidesTheBikeWithTheChosenRiderAndTheKeyGetsOffBesideIt) {
    w->prefs().setInt(keys::vehicleOwned(0), 1);
    w->prefs().setInt(keys::kTypeOfControl, 2);
    // Read before mounting, to show further down that riding and getting off leave the score
    // alone.
    const int score = pref(keys::kScore);
    walkTo({4, 0.95f, 4});
    manager->bikeSelect();
    w.frames(2);
    EXPECT_EQ(gc->playerRef.get(), bikes[0]);
    EXPECT_EQ(manager->selectedBike.get(), bikes[0]);
    EXPECT_EQ(bikes[0]->tag(), "Player");
    EXPECT_EQ(bikes[0]->transform().find("Frame")->gameObject().tag(), "Player");
    EXPECT_TRUE(rider(0, 2));
    EXPECT_FALSE(rider(0, 0));
    EXPECT_EQ(gc->currentState, GameState::isGamePlay);
    EXPECT_FALSE(bikes[0]->getComponent<Rigidbody>()->isKinematic());
    // A stored control type of 2 survives mounting in this mode; the portrait fixture below covers
    // the case where it is replaced.
    EXPECT_EQ(pref(keys::kTypeOfControl), 2);
    EXPECT_FALSE(hero().activeSelf());
    EXPECT_FALSE(camera->gameObject().activeSelf());
    for (const char* off : {"HeroUI", "Canvas", "Activator"}) EXPECT_FALSE(shown(off)) << off;
    for (const char* on : {"BikeCamera", "LevelObjectives", "CameraBrain", "BikeUI"}) EXPECT_TRUE(shown(on)) << on;

    // Turned round and moved on, then off with the key: 1 m to world -X, whatever the heading.
    bikes[0]->transform().setPositionAndRotation({20, 0.5f, 10}, fromEuler({0, 135, 0}));
    w.frames(2);
    w.input.pressKey(Key::E);
    w.frames(3);
    ASSERT_TRUE(hero().activeSelf());
    // 20 - 1 = 19 along world X. With the bike turned by 135 degrees, an offset along its own left
    // side would have put the character near x = 20.7, z = 10.7 instead.
    EXPECT_NEAR(hero().transform().position().x, 19, 0.1f);
    EXPECT_NEAR(hero().transform().position().z, 10, 0.1f);
    EXPECT_FALSE(rider(0, 2));
    EXPECT_TRUE(bikes[0]->getComponent<Rigidbody>()->isKinematic());
    EXPECT_EQ(gc->playerRef.get(), bikes[0]);  // the bike stays the level's player
    EXPECT_EQ(bikes[0]->tag(), "Player");
    EXPECT_TRUE(shown("Activator"));
    EXPECT_TRUE(shown("HeroUI"));
    EXPECT_FALSE(shown("BikeUI"));
    EXPECT_EQ(camera->target.get(), &hero().transform());
    EXPECT_EQ(pref(keys::kScore), score);
    // It walks away freely rather than sticking in the bike.
    w.input.setKey(Key::S, true);
    // One second of walking; a character caught in the bike's collider would stay within the 1 m
    // checked below.
    w.frames(60);
    w.input.setKey(Key::S, false);
    EXPECT_GT(glm::length(hero().transform().position() - Vec3(19, 0.95f, 10)), 1.0f);
    // And rides the same bike again.
    manager->bikeNumber = 0;
    manager->bikeSelect();
    EXPECT_TRUE(rider(0, 2));
    EXPECT_FALSE(hero().activeSelf());
    EXPECT_EQ(gc->playerRef.get(), bikes[0]);
}

TEST_F(Superhero, GettingOffAwayFromTheParkingTakesTheBaysAlongToGetBackOnBesideTheBike) {
    w->prefs().setInt(keys::vehicleOwned(0), 1);
    manager->bikeNumber = 0;
    manager->bikeSelect();
    // Far from both parking places, so a bay left behind at x = 4 could not be mistaken for one
    // that followed.
    bikes[0]->transform().setPosition({30, 0.5f, -20});
    w.frames(3);
    manager->changeToCharacter();
    w.frames(2);
    // Its bay stands 2 m to world -X of the bike, as it did at the parking.
    const Vec3 bay = w->find("Trigger0")->transform().position();
    EXPECT_NEAR(bay.x, 28, 0.05f);
    EXPECT_NEAR(bay.z, -20, 0.05f);
    EXPECT_NEAR(w->find("Trigger1")->transform().position().x, 10, 0.05f);  // the other bike's stays
    // The character got off right beside the moved bay, so it first walks clear to close the
    // canvas; coming back then counts as a fresh entry.
    walkTo({40, 0.95f, -20});
    EXPECT_FALSE(shown("Canvas"));
    walkTo({28, 0.95f, -20});
    ASSERT_TRUE(shown("Canvas"));
    EXPECT_TRUE(shown("Select"));
    manager->bikeSelect();
    EXPECT_FALSE(hero().activeSelf());
    EXPECT_EQ(manager->selectedBike.get(), bikes[0]);
}

TEST_F(Superhero, TheRiddenBikePassingAParkedOneOpensNoCanvas) {
    w->prefs().setInt(keys::vehicleOwned(0), 1);
    manager->bikeNumber = 0;
    manager->bikeSelect();
    // This puts the bike inside bike 1's trigger. A ridden bike carries the "Player" tag just like
    // the character, so the tag alone cannot decide who opens the canvas.
    bikes[0]->transform().setPosition({10, 1, 4});
    w.frames(3);
    EXPECT_FALSE(shown("Canvas"));
}

TEST_F(Superhero, ABikeWithoutGunOrWingsTakesNoneOverFromTheBikeBefore) {
    // Both bikes are owned, so changing from one to the other depends on no purchase.
    for (int b : {0, 1}) w->prefs().setInt(keys::vehicleOwned(b), 1);
    manager->bikeNumber = 0;
    manager->bikeSelect();
    w.frames(2);
    EXPECT_TRUE(panels["TakeOff"]->activeSelf());
    EXPECT_TRUE(manager->gunControls[0]->activeSelf());
    manager->changeToCharacter();
    manager->bikeNumber = 1;
    manager->bikeSelect();
    w.frames(2);
    // Nothing of bike 0 stays wired: no gun to fire from, no wings to fly on, nor their controls.
    EXPECT_EQ(guns->currentGun.get(), nullptr);
    EXPECT_EQ(flight->flyingObjects.get(), nullptr);
    EXPECT_FALSE(panels["TakeOff"]->activeSelf());
    EXPECT_FALSE(manager->gunControls[0]->activeSelf());
    // Without wings the call has to do nothing: no flight begins, and the body stays under physics
    // rather than turning kinematic.
    flight->startFlying();
    EXPECT_FALSE(flight->airborne());
    EXPECT_FALSE(bikes[1]->getComponent<Rigidbody>()->isKinematic());
}

TEST_F(Superhero, NoGettingOffABikeInFlight) {
    w->prefs().setInt(keys::vehicleOwned(0), 1);
    manager->bikeNumber = 0;
    manager->bikeSelect();
    w.frames(2);
    // Bike 0 has wings, so this really takes off; the assertion makes sure the key press below is
    // tried in flight.
    flight->startFlying();
    ASSERT_TRUE(flight->airborne());
    w.input.pressKey(Key::E);
    w.frames(3);
    // The bike would hang in the air, stopped, with the character falling beside it.
    EXPECT_FALSE(hero().activeSelf());
    EXPECT_EQ(gc->currentState, GameState::isGamePlay);
    flight->startLanding();
    EXPECT_FALSE(manager->canGetOff());  // sinking to the ground, not yet on it
}

// The finish, a reset zone and a checkpoint wait for the bike: the superhero walking through
// them on foot clears nothing, puts nothing back and saves nothing.
TEST_F(Superhero, ZonesAlongTheCourseLetTheCharacterWalkThroughOnFoot) {
    World& world = *w;
    world.beginBatch();
    // Builds 3 m trigger cubes. At z = -8 and z = -16 they span -9.5 to -6.5 and -17.5 to -14.5,
    // so the character is never in both at once.
    auto zone = [&](const char* name, const Vec3& at) -> GameObject& {
        GameObject& o = world.createObject(name);
        o.transform().setPosition(at);
        auto* box = o.addComponent<BoxCollider>();
        box->setSize({3, 3, 3});
        box->setIsTrigger(true);
        return o;
    };
    auto* finish = zone("Finish", {0, 1, -8}).addComponent<FinalDestination>();
    finish->desiredTag = "Player";
    finish->gameManagerScript = Ref<GameControllerScript>(gc);
    zone("ResetZone", {0, 1, -16}).addComponent<carResetScript>();
    GameObject& resetter = world.createObject("Resetter");
    resetter.setTag("carReset");
    GameObject& respawn = world.createObject("Respawn");
    // Far from everything else, so a reset would show plainly: the parked bike's x would jump from
    // 6 to 50.
    respawn.transform().setPosition({50, 1, 50});
    resetter.addComponent<carReset>()->closestTransform = Ref<Transform>(&respawn.transform());
    world.endBatch();
    w->prefs().setInt(keys::vehicleOwned(0), 1);
    manager->bikeNumber = 0;
    // The bike is ridden once before the walk, so the level already has a player bike that a zone
    // could wrongly clear or send back.
    manager->bikeSelect();
    w.seconds(1.5f);  // the resetter is blind for its first second
    bikes[0]->transform().setPosition({6, 0.5f, 4});
    w.frames(3);
    manager->changeToCharacter();
    ASSERT_TRUE(hero().activeSelf());

    walkTo({0, 0.95f, -8});
    // The same 2.5 s that are enough to clear the level on the bike further down, so nothing
    // happening here is not just a matter of waiting too briefly.
    w.seconds(2.5f);
    EXPECT_FALSE(finish->holding());
    EXPECT_NE(gc->currentState, GameState::isLevelClear);
    walkTo({0, 0.95f, -16});
    w.seconds(0.5f);
    EXPECT_NEAR(bikes[0]->transform().position().x, 6, 0.05f);  // the parked bike is not sent back

    // On the bike the same zones do their work.
    walkTo({4, 0.95f, 4});
    // Mounted again at its bay and then moved into the finish: same zone and same wait, and now
    // the level clears.
    manager->bikeSelect();
    bikes[0]->transform().setPosition({0, 0.5f, -8});
    w.seconds(2.5f);
    EXPECT_EQ(gc->currentState, GameState::isLevelClear);
}

// Runs the same level under mode 4 with a control type of 2 already stored and no character
// selected, the two conditions its test depends on.
class PortraitSuperhero : public Superhero {
protected:
    PortraitSuperhero() : Superhero({{keys::kMode, 4}, {keys::kTypeOfControl, 2}, {keys::kCash, 100}}) {}
};

TEST_F(PortraitSuperhero, ControlSelectionGetsButtonsWhateverIsStored) {
    w->prefs().setInt(keys::vehicleOwned(0), 1);
    manager->bikeNumber = 0;
    manager->bikeSelect();
    // The stored 2 is overwritten with 0 on mounting, unlike in the default fixture, where it is
    // kept.
    EXPECT_EQ(pref(keys::kTypeOfControl), 0);
    EXPECT_TRUE(rider(0, 0));  // "selectedSuperHero" unset: the first character
}

TEST_F(Superhero, ChangeParentKeepsThePlayersBikeWhereItIs) {
    w->prefs().setInt(keys::vehicleOwned(0), 1);
    manager->bikeNumber = 0;
    manager->bikeSelect();
    GameObject& carrier = w->createObject("Carrier");
    // Offset and turned on purpose: had the bike kept its local values (6, 0.5, 4) under this
    // parent, it would have jumped to about (7, 2.5, -5).
    carrier.transform().setPositionAndRotation({3, 2, 1}, fromEuler({0, 90, 0}));
    auto* changer = carrier.addComponent<changePlayerParent>();
    changer->toChangeWith = Ref<Transform>(&carrier.transform());
    const Vec3 before = bikes[0]->transform().position();
    changer->changeParent();
    EXPECT_EQ(bikes[0]->transform().parent(), &carrier.transform());
    EXPECT_NEAR(glm::length(bikes[0]->transform().position() - before), 0, 1e-4f);
    // A parent inside the bike itself is refused.
    changer->toChangeWith = Ref<Transform>(bikes[0]->transform().find("Seat"));
    changer->changeParent();
    EXPECT_EQ(bikes[0]->transform().parent(), &carrier.transform());
}

} // namespace
} // namespace rr::test
