// The level on a desktop: pause keys and focus loss, the panels' keyboard focus, panels that
// stay usable when the scene they ask for is missing, the time-out clock and reason, the stored
// volumes.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/ui/UiModule.h"
#include "game/hud/HudNotice.h"
#include "game/hud/VolumeSettings.h"
#include "game/vehicle/PlayerBikeInput.h"
#include "kit/bike/BikeController.h"
#include "tests/game/play/PlayLevels.h"

namespace rr {
namespace {

using test::Level;

TEST(DesktopFlow, LosingTheFocusPausesAndEscapePAndStartPauseAndResume) {
    Level l(1);
    l.play();
    l.world->applicationPause(true);  // the window lost its focus
    EXPECT_EQ(l.gc().currentState, GameState::isPause);
    EXPECT_TRUE(l.shown("PausePanel"));
    l.world->applicationPause(false);
    l.frames(1);
    EXPECT_EQ(l.gc().currentState, GameState::isPause);  // back to the pause panel, not the ride
    EXPECT_EQ(l.timeScale(), 0.0f);
    struct Press {
        const char* name;
        std::function<void()> press, release;
    };
    const Press presses[] = {
        {"Escape", [&] { l.input.setKey(Key::Escape, true); }, [&] { l.input.setKey(Key::Escape, false); }},
        {"P", [&] { l.input.setKey(Key::P, true); }, [&] { l.input.setKey(Key::P, false); }},
        {"Start", [&] { l.input.setGamepadButton(GamepadButton::Start, true); },
         [&] { l.input.setGamepadButton(GamepadButton::Start, false); }},
    };
    for (const Press& p : presses) {
        for (GameState want : {GameState::isGamePlay, GameState::isPause}) {
            p.press();
            l.frames(1);
            p.release();
            l.frames(1);
            EXPECT_EQ(l.gc().currentState, want) << p.name;
        }
    }
    // Focus lost with the game-over panel up changes nothing.
    l.gc().pauseElements(2);
    l.gc().gameOver();
    l.world->applicationPause(true);
    EXPECT_EQ(l.gc().currentState, GameState::isGameOver);
}

// Stands in for an ad card: a full-screen layer that Escape closes in its own update.
struct EscapeClosesLayer : Behaviour {
    void update() override {
        UiModule* ui = world().module<UiModule>();
        if (ui->modalShown() && world().module<Input>()->getKeyDown(Key::Escape)) ui->setModal(nullptr);
    }
};

TEST(DesktopFlow, AFullScreenLayerKeepsItsKeysFromTheLevel) {
    Level l(1);
    l.play();
    l.gc().LevelClear();
    UiModule& ui = l.world->addModule<UiModule>(*l.world);
    GameObject& layer = l.world->createObject("Layer");
    layer.addComponent<EscapeClosesLayer>();
    l.frames(1);

    // A layer taken away still holds the keys for the rest of its frame.
    ui.setModal(&layer);
    EXPECT_TRUE(ui.modalShown());
    ui.setModal(nullptr);
    EXPECT_TRUE(ui.modalShown());
    l.frames(1);
    EXPECT_FALSE(ui.modalShown());

    auto tapEscape = [&] {
        l.input.setKey(Key::Escape, true);
        l.frames(1);
        l.input.setKey(Key::Escape, false);
        l.frames(1);
    };
    ui.setModal(&layer);
    tapEscape();  // the layer takes it and closes; the level-clear panel stays
    EXPECT_FALSE(ui.modalShown());
    EXPECT_EQ(l.gc().currentState, GameState::isLevelClear);
    tapEscape();  // with the layer gone, Escape is the panel's again: it leaves for the menu
    EXPECT_NE(l.world->findObjectOfType<GameControllerScript>()->currentState, GameState::isLevelClear);
}

TEST(DesktopFlow, EachPanelOpensWithTheKeyboardOnItsMainAction) {
    for (bool cleared : {true, false}) {
        test::LevelWorld l({RR_CONTENT_DIR, 1, test::Physics::Off, {{"mode", 0}}});
        UiModule& ui = l.world->addModule<UiModule>(*l.world);
        const auto focused = [&] { return ui.focused() ? ui.focused()->name() : std::string("nothing"); };
        // The level hands the keys to a panel the frame after it opens.
        const auto tap = [&](Key k) {
            l.input.setKey(k, true);
            l.frames(1);
            l.input.setKey(k, false);
            l.frames(2);
        };
        l.frames(1);
        l.gc().GameplayButtons(0);
        l.frames(2);
        EXPECT_EQ(focused(), "ButtonsScheme");
        tap(Key::Return);
        ASSERT_EQ(l.state(), GameState::isGamePlay);
        EXPECT_EQ(focused(), "nothing");  // riding keeps the keys
        tap(Key::Escape);
        EXPECT_EQ(focused(), "ResumeButton");
        tap(Key::Tab);
        tap(Key::Tab);
        ASSERT_EQ(focused(), "PauseMenuButton");
        tap(Key::Escape);
        tap(Key::Escape);  // paused anew: on resume again, not where the last pause left it
        EXPECT_EQ(focused(), "ResumeButton");
        // The volumes over the pause panel, and back to the button that opened them.
        tap(Key::UpArrow);
        ASSERT_EQ(focused(), "VolumeButton");
        tap(Key::Return);
        EXPECT_EQ(focused(), "MasterLower");
        tap(Key::Escape);
        EXPECT_EQ(focused(), "VolumeButton");
        tap(Key::DownArrow);
        ASSERT_EQ(focused(), "ResumeButton");
        tap(Key::Return);
        ASSERT_EQ(l.state(), GameState::isGamePlay);
        if (cleared) l.gc().LevelClear();
        else l.gc().gameOver();
        l.frames(3);
        EXPECT_EQ(focused(), cleared ? "NextButton" : "RetryButton");
    }
}

TEST(DesktopFlow, AMissingSceneLeavesThePanelUsableWithANotice) {
    Level l(12);  // the fixture's last level: nothing at 13
    l.play();
    l.gc().LevelClear();
    l.gc().levelClearMenu(2);
    EXPECT_EQ(l.gc().currentState, GameState::isLevelClear);
    EXPECT_FALSE(l.shown("LoadingPanel"));
    EXPECT_EQ(HudNotice::shown(*l.world), "There is no level 13 in this version yet");
    l.frames(3);
    EXPECT_EQ(l.scenes->activeBuildIndex(), 12);
    l.gc().levelClearMenu(1);  // the panel still works
    l.frames(3);
    EXPECT_EQ(l.gc().currentState, GameState::isObjective);
}

TEST(DesktopFlow, TheKeysRideTheBikeOnlyInPlayAndALevelClearBrakesIt) {
    Level l(1);
    l.frames(1);
    GameObject& bike = *l.gc().playerRef;
    BikeController* controller = bike.addComponent<BikeController>();
    bike.addComponent<PlayerBikeInput>();
    l.input.setKey(Key::W, true);
    l.frames(2);
    EXPECT_EQ(controller->input.throttle, 0.0f) << "objective";
    l.gc().GameplayButtons(0);
    l.frames(2);
    EXPECT_EQ(controller->input.throttle, 0.0f) << "control choice";
    l.gc().selectControls(0);
    l.frames(2);
    EXPECT_EQ(controller->input.throttle, 1.0f) << "play";
    l.gc().pauseGame();
    l.frames(2);
    EXPECT_EQ(controller->input.throttle, 0.0f) << "paused";
    l.gc().pauseElements(2);
    l.gc().LevelClear();
    l.frames(2);
    EXPECT_EQ(controller->input.throttle, 0.0f) << "cleared";
    EXPECT_EQ(controller->input.brake, 1.0f) << "cleared";
}

TEST(DesktopFlow, ACrashGetsANoticeWithItsCountAndASlowMoment) {
    Level l(1);
    l.play();
    auto* bike = l.gc().playerRef->addComponent<BikeController>();
    l.frames(1);
    Collision side;
    side.relativeVelocity = {10, 0, 0};
    side.contacts.push_back(ContactPoint{{0, 0, 0}, {1, 0, 0}, 0});
    bike->onCollisionEnter(side);  // a hard knock on its side
    ASSERT_TRUE(bike->crashed());
    l.frames(1);
    EXPECT_EQ(HudNotice::shown(*l.world), "Crashed! 1 of 3");
    EXPECT_LT(l.timeScale(), 1.0f);
    l.frames(60);  // a second of real time
    EXPECT_EQ(l.timeScale(), 1.0f);
    EXPECT_EQ(l.text("CrashesText"), "CRASHES 0/3");  // counted when the bike is put back
}

TEST(DesktopFlow, TheExpertClockReachesZeroAndTheGameOverPanelSaysWhy) {
    Level l(4, {{"mode", 1}});
    l.play();
    GameControllerScript::shared(*l.world).presentLevelTimer = 1;
    l.frames(70);
    EXPECT_EQ(l.gc().currentState, GameState::isGameOver);
    EXPECT_EQ(l.text("GameTime"), "00:00");
    EXPECT_EQ(l.text("GameOverTime"), "00:00");
    EXPECT_EQ(l.gc().gameOverReason(), "Time is up");
}

TEST(DesktopFlow, ThePauseClockAgreesWithTheHeadUpClock) {
    Level l(4, {{"mode", 1}});
    l.play();
    l.frames(130);
    l.gc().pauseGame();
    EXPECT_EQ(l.text("GameTime"), l.text("PauseTime"));
}

TEST(DesktopFlow, VolumesAreStoredAsPercentagesAndApplied) {
    Level l(1);
    EXPECT_EQ(volume::stored(*l.world, volume::Channel::Music), 100);  // nothing stored: full
    volume::store(*l.world, volume::Channel::Music, 40);
    volume::store(*l.world, volume::Channel::Effects, 130);
    volume::store(*l.world, volume::Channel::Master, -5);
    EXPECT_EQ(l.prefs.getInt("MusicVolume"), 40);
    EXPECT_EQ(l.prefs.getInt("EffectsVolume"), 100);
    EXPECT_EQ(l.prefs.getInt("MasterVolume"), 0);
    const AudioListener::Levels levels = AudioListener::levels(*l.world);
    EXPECT_FLOAT_EQ(levels.music, 0.4f);
    EXPECT_FLOAT_EQ(levels.effects, 1.0f);
    EXPECT_FLOAT_EQ(levels.master, 0.0f);
    // A new level hands the stored volumes over again.
    AudioListener::setLevels(*l.world, {});
    Level next(2, {{"MusicVolume", 25}});
    next.frames(1);
    EXPECT_FLOAT_EQ(AudioListener::levels(*next.world).music, 0.25f);
}

} // namespace
} // namespace rr
