// The garage's pieces: the rider figures a bike carries (one per character, the chosen one
// shown), the six shipped bikes and the turntable that shows them, the platform's drag turn and
// show turn, and the level list's measuring strip.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "game/menu/RotateVehicle.h"
#include "game/menu/ScrollRectSnap.h"
#include "game/menu/bikePlatformRotator.h"
#include "game/menu/superHerosContainer.h"
#include "kit/bike/RiderAnimation.h"
#include "kit/input/TouchPad.h"
#include "tests/support/LevelWorld.h"

namespace rr {
namespace {

// Instantiates the shipped bikes and the turntable from the content directory and checks which
// rider figures are active, then drives small hand-built objects to measure turning and button
// spacing. Garage stores the preferences first, so a copied bike finds the chosen character when
// its container wakes. Components that read their fields on waking are added to an inactive
// holder, filled in and only then activated. Turntable adds a canvas with a drag pad to the same
// world, and its tests compare the yaw before and after a stretch of simulated time.
constexpr int kCharacters = 4;
const char* const kBikeFiles[] = {"bikes/sprint_250.json", "bikes/mud_scout.json",   "bikes/iron_bull.json",
                                  "bikes/jade_racer.json", "bikes/polar_storm.json", "bikes/solar_flare.json"};

struct Garage : test::LevelWorld {
    // The base gets no content and no scene is loaded here; the scene manager points at the
    // shipped content and serves only to load templates. The preferences are written before a test
    // can copy anything that reads them.
    explicit Garage(const std::map<std::string, int>& prefsBefore = {})
        : LevelWorld({.content = {}, .buildIndex = 1, .physics = test::Physics::On, .prefs = {}}) {
        for (const auto& [key, value] : prefsBefore) prefs.setInt(key, value);
        scenes = &world->addModule<SceneManager>(*world, registry, RR_CONTENT_DIR);
    }
    // Returns a fresh instance at the origin and not the template itself, so a test may change it
    // freely. As a reference can't be null, a failed load throws, after each captured log line has
    // been reported as a failure.
    GameObject& copy(const char* path) {
        GameObject* t = scenes->loadTemplate(path);
        if (!t) {
            for (const auto& line : log.captured()) ADD_FAILURE() << line;
            throw std::runtime_error(std::string(path) + " did not load");
        }
        return *world->instantiate(*t, Vec3(0), kIdentity);
    }
    // The yaw of `t` about its own up axis, in degrees.
    static float yaw(const Transform& t) { return t.localEulerAngles().y; }
};

// The signed turn in degrees, wrapped to -180..180, so a yaw that passes 0 still gives the short
// way round: from 350 to 20 the difference is -330, which becomes 30. A turn of more than half a
// circle would come out wrong, so the tests keep theirs to 90 at most.
float turned(float from, float to) { return std::remainder(to - from, 360.0f); }

TEST(Garage, EveryBikeCarriesTheCharactersAndShowsTheChosenOne) {
    for (int chosen : {0, 2, 3}) {
        Garage g({{"selectedSuperHero", chosen}});
        for (const char* file : kBikeFiles) {
            GameObject& bike = g.copy(file);
            g.frames(1);
            EXPECT_EQ(bike.tag(), "Player") << file;
            // The true argument includes inactive objects, so the container is found whatever is
            // switched off above it.
            auto* container = bike.getComponentInChildren<superHerosContainer>(true);
            ASSERT_NE(container, nullptr) << file;
            EXPECT_NE(&container->gameObject(), &bike) << "the container sits on a child of the bike";
            ASSERT_EQ(container->superHeros.size(), static_cast<size_t>(kCharacters)) << file;
            for (int i = 0; i < kCharacters; ++i) {
                Transform* figure = container->superHeros[static_cast<size_t>(i)].get();
                ASSERT_EQ(figure, container->transform().child(i)) << "collected in child order";
                EXPECT_EQ(figure->gameObject().activeSelf(), i == chosen) << file << " figure " << i;
                EXPECT_NE(figure->gameObject().getComponent<RiderAnimation>(), nullptr);
            }
            // Only the shown figure has woken: it is built and poses on the bars.
            for (RiderAnimation* rider : bike.getComponentsInChildren<RiderAnimation>(true)) {
                // Riders are matched to the chosen figure by transform and not by position in the
                // list, so the check doesn't depend on the order of the search.
                const bool isChosen = &rider->transform() == container->superHeros[static_cast<size_t>(chosen)].get();
                EXPECT_EQ(rider->gameObject().activeInHierarchy(), isChosen);
                EXPECT_EQ(rider->transform().find("Hips/Torso/Head") != nullptr, isChosen);
            }
        }
    }
}

TEST(Garage, AStoredCharacterBeyondTheFiguresShowsTheFirst) {
    // Figures run from 0 to 3, so 9 is out of range: the container falls back to figure 0 and logs
    // it.
    Garage g({{"selectedSuperHero", 9}});
    GameObject& bike = g.copy(kBikeFiles[0]);
    g.frames(1);
    auto* container = bike.getComponentInChildren<superHerosContainer>(true);
    ASSERT_EQ(container->superHeros.size(), static_cast<size_t>(kCharacters));
    EXPECT_TRUE(container->superHeros[0]->gameObject().activeSelf());
    for (int i = 1; i < kCharacters; ++i) EXPECT_FALSE(container->superHeros[static_cast<size_t>(i)]->gameObject().activeSelf());
    EXPECT_TRUE(g.log.contains("No rider figure 9 on Sprint250; showing figure 0"));
}

TEST(Garage, AParkedBikeLeavesItsFiguresAsTheSceneHasThem) {
    Garage g;
    GameObject& holder = g.world->createObject("Seat");
    holder.setActive(false);  // set up before it wakes
    for (const char* name : {"A", "B", "C"}) g.world->createObject(name, &holder.transform()).setActive(false);
    auto* container = holder.addComponent<superHerosContainer>();
    // The figures are still collected in child order, but none is switched on or off, so all three
    // stay inactive as they were created.
    container->showSelected = false;
    holder.setActive(true);
    g.frames(1);
    ASSERT_EQ(container->superHeros.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(container->superHeros[i]->gameObject().name(), std::string(1, static_cast<char>('A' + i)));
        EXPECT_FALSE(container->superHeros[i]->gameObject().activeSelf());
    }
}

TEST(Garage, TheTurntableHoldsTheSixBikesOneShownAndEveryCharacter) {
    Garage g;
    GameObject& platform = g.copy("menu/bike_platform.json");
    g.frames(1);
    // The path starts below the copied root, which is itself not part of it.
    Transform* bikes = platform.transform().find("Platform/Bikes");
    ASSERT_NE(bikes, nullptr);
    ASSERT_EQ(bikes->childCount(), 6);
    for (int i = 0; i < 6; ++i) {
        GameObject& shown = bikes->child(i)->gameObject();
        EXPECT_EQ(shown.name(), "Bike" + std::to_string(i));
        EXPECT_EQ(shown.activeSelf(), i == 0);
        // On show: nothing that rides, sounds or reads the keys, and the chosen rider aboard.
        EXPECT_EQ(shown.getComponentInChildren<Rigidbody>(true), nullptr);
        EXPECT_NE(shown.getComponentInChildren<superHerosContainer>(true), nullptr);
    }
    EXPECT_NE(bikes->gameObject().getComponent<RotateVehicle>(), nullptr);
    // The character screen's figures: each character on a bike of its own, whoever is chosen.
    Transform* riders = platform.transform().find("Platform/Riders");
    ASSERT_NE(riders, nullptr);
    ASSERT_EQ(riders->childCount(), kCharacters);
    for (int k = 0; k < kCharacters; ++k) {
        GameObject& shown = riders->child(k)->gameObject();
        EXPECT_FALSE(shown.activeSelf());
        // The holders start inactive. Activating one wakes its container, which fills superHeros,
        // so this has to come before the figures are read. No character is stored in this test,
        // yet holder k shows figure k.
        shown.setActive(true);
        auto* container = shown.getComponentInChildren<superHerosContainer>();
        ASSERT_NE(container, nullptr);
        for (int i = 0; i < kCharacters; ++i)
            EXPECT_EQ(container->superHeros[static_cast<size_t>(i)]->gameObject().activeInHierarchy(), i == k)
                << shown.name() << " figure " << i;
    }
    auto* rotator = platform.getComponent<bikePlatformRotator>();
    ASSERT_NE(rotator, nullptr);
    // The rotator sits on the root but turns the child, which carries both the bikes and the
    // riders.
    EXPECT_EQ(rotator->objectToRotate.get(), platform.transform().find("Platform"));
}

// The platform with its drag pad on a canvas, as the vehicle screen has it.
struct Turntable : Garage {
    UiModule& ui;
    GameObject& platform;
    TouchPad* pad = nullptr;
    bikePlatformRotator* rotator = nullptr;
    Turntable() : ui(world->addModule<UiModule>(*world)), platform(world->createObject("Platform")) {
        GameObject& canvas = world->createObject("Canvas");
        canvas.addComponent<ui::Canvas>();
        canvas.addComponent<ui::RectTransform>();
        GameObject& area = world->createObject("DragArea", &canvas.transform());
        auto* r = area.addComponent<ui::RectTransform>();
        // Anchors from corner to corner with no extra size stretch the pad over the whole canvas,
        // so a press in the middle of the screen lands on it.
        r->setAnchors({0, 0}, {1, 1});
        r->sizeDelta = {0, 0};
        area.addComponent<ui::Image>();
        pad = area.addComponent<TouchPad>();
        // With a range of 100 and a speed of 90, a drag of 50 is half deflection and turns 45
        // degrees a second.
        pad->range = 100;
        rotator = world->createObject("Rotator").addComponent<bikePlatformRotator>();
        rotator->objectToRotate = &platform.transform();
        rotator->touchPadController = pad;
        rotator->speed = 90;
        // One frame lets the new components start before a test holds or presses anything.
        frames(1);
    }
    float yaw() const { return Garage::yaw(platform.transform()); }
};

TEST(Turntable, TurnsByTheAxisTimesTheFrameTimeTimesTheSpeed) {
    struct Case {
        const char* how;
        std::function<void(Turntable&)> hold;
        float expectedPerSecond;  // degrees
    };
    // Expected values are axis times 90 over one second: 0.5 gives 45, the left arrow -90, and a
    // stick at 0.1 counts as centred. Arrow and full stick would add up to 180, but the axis is
    // limited to 1, which leaves 90.
    const Case cases[] = {
        {"nothing held", [](Turntable&) {}, 0},
        {"right arrow", [](Turntable& t) { t.input.setKey(Key::RightArrow, true); }, 90},
        {"left arrow", [](Turntable& t) { t.input.setKey(Key::LeftArrow, true); }, -90},
        {"stick half right", [](Turntable& t) { t.input.setGamepadAxis(GamepadAxis::RightX, 0.5f); }, 45},
        {"stick resting a little off centre", [](Turntable& t) { t.input.setGamepadAxis(GamepadAxis::RightX, 0.1f); }, 0},
        {"arrow and stick together, at most full", [](Turntable& t) {
             t.input.setKey(Key::RightArrow, true);
             t.input.setGamepadAxis(GamepadAxis::RightX, 1);
         }, 90},
    };
    for (const Case& c : cases) {
        // A new turntable for each case, so that keys and sticks held in one don't carry over to
        // the next.
        Turntable t;
        c.hold(t);
        const float before = t.yaw();
        t.seconds(1);
        EXPECT_NEAR(turned(before, t.yaw()), c.expectedPerSecond, 0.5f) << c.how;
    }
}

TEST(Turntable, ADragAcrossThePadTurnsThePlatform) {
    Turntable t;
    const Vec2 middle = t.ui.screenSize() * 0.5f;
    t.input.setPointer(middle, true);
    // The press gets a frame of its own, so the pad takes the middle as its origin before the
    // pointer moves. Pressing directly at the offset would give no deflection to measure.
    t.frames(1);
    t.input.movePointer(middle + Vec2(50, 0));  // half the pad's range to the right
    t.frames(1);
    const float before = t.yaw();
    t.seconds(1);
    EXPECT_NEAR(turned(before, t.yaw()), 45, 2) << "half deflection turns at half the speed";
    t.input.setPointer(middle + Vec2(50, 0), false);
    // The release is given two frames to take effect before the resting yaw is read.
    t.frames(2);
    const float released = t.yaw();
    t.seconds(0.5f);
    EXPECT_NEAR(turned(released, t.yaw()), 0, 0.01f) << "letting go stops the turn";
}

TEST(Turntable, TheShowTurnIsTwentyTimesThePhysicsStepEachFrame) {
    for (float step : {0.02f, 0.01f}) {
        Garage g;
        // The turn follows the physics step and not the frame time: ten frames give 10 * 20 * 0.02
        // = 4 degrees, and halving the step to 0.01 gives 2.
        g.world->time().fixedDeltaTime = step;
        GameObject& shown = g.world->createObject("Bikes");
        shown.addComponent<RotateVehicle>();
        g.frames(1);
        const float before = Garage::yaw(shown.transform());
        g.frames(10);
        EXPECT_NEAR(turned(before, Garage::yaw(shown.transform())), 10 * 20 * step, 1e-3f) << step;
    }
}

TEST(ScrollStrip, RecordsTheButtonSpacingAndEachButtonsDistanceFromTheCentre) {
    Garage g;
    g.world->addModule<UiModule>(*g.world);
    GameObject& canvas = g.world->createObject("Canvas");
    canvas.addComponent<ui::Canvas>();
    canvas.addComponent<ui::RectTransform>();
    auto place = [&](const char* name, float x) {
        GameObject& o = g.world->createObject(name, &canvas.transform());
        o.addComponent<ui::RectTransform>()->anchoredPosition = {x, 0};
        return &o;
    };
    GameObject* center = place("Center", 0);
    std::vector<Ref<ui::Button>> buttons;
    // Neighbours stand 240 apart, from -120 to 120 and from 120 to 360, with the centre midway
    // between the first two.
    for (float x : {-120.0f, 120.0f, 360.0f}) buttons.emplace_back(place("Level", x)->addComponent<ui::Button>());
    GameObject& holder = g.world->createObject("Strip");
    holder.setActive(false);  // set up before it wakes
    auto* strip = holder.addComponent<ScrollRectSnap>();
    strip->Btns = buttons;
    strip->Center = center->getComponent<ui::RectTransform>();
    holder.setActive(true);
    // Checked before a frame has run, so the spacing must be measured as the strip wakes; this is
    // why Btns is filled in beforehand.
    EXPECT_EQ(strip->bttnDistance, 240);
    EXPECT_TRUE(g.log.contains("bttnDistance 240"));
    // The distances are read only after frames have run. They carry no sign, so the buttons at
    // -120 and 120 both give 120.
    g.frames(2);
    ASSERT_EQ(strip->distance.size(), 3u);
    EXPECT_NEAR(strip->distance[0], 120, 0.5f);
    EXPECT_NEAR(strip->distance[1], 120, 0.5f);
    EXPECT_NEAR(strip->distance[2], 360, 0.5f);
}

} // namespace
} // namespace rr
