// The level controller: start-up, the timer, pause, level clear, game over and scene changes.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "game/common/LevelServices.h"
#include "kit/bike/RiderAnimation.h"
#include "tests/game/play/PlayLevels.h"

namespace rr {
namespace {

using test::Level;

// Loads a level scene per test and checks what the controller leaves behind: its state, panel
// texts, stored preferences, time scale and the scene that loads next. Preferences passed to Level
// are stored before the scene loads, so start-up sees them; play() then goes from the objective
// through a control scheme into riding. Tests step frames because ticks, delayed cards and scene
// loads only show in later frames. The countdown is class-wide data, so tests read and overwrite
// it through GameControllerScript::shared.
TEST(LevelController, ExpertLevelCountsDownItsLimit) {
    Level l(4, {{"mode", 1}, {"Cash", 500}});
    l.play();
    EXPECT_FLOAT_EQ(GameControllerScript::shared(*l.world).presentLevelTimer, 210.0f);
    l.frames(2);
    EXPECT_EQ(l.gc().levelTime(), "03:30");
    l.frames(60);
    EXPECT_EQ(l.text("GameTime"), "03:30");  // the first tick in play shows the full limit
    EXPECT_EQ(l.text("GameScore"), "500");
    // Sixty frames make one second of game time, enough for one more tick: 210 s becomes 209 s,
    // which is 3 * 60 + 29.
    l.frames(60);
    EXPECT_EQ(l.text("GameTime"), "03:29");
    l.gc().pauseGame();
    EXPECT_EQ(l.text("PauseTime"), l.gc().levelTime());
    EXPECT_NE(l.text("PauseTime"), "UNLIMITED");
}

TEST(LevelController, CareerShowsUnlimitedAndHidesAnHourLimit) {
    Level l(2, {{"mode", 0}});
    l.play();
    EXPECT_FLOAT_EQ(GameControllerScript::shared(*l.world).presentLevelTimer, 3600.0f);
    l.frames(70);
    EXPECT_EQ(l.text("GameTime"), "UNLIMITED");
    // The limit still runs behind the UNLIMITED text: with 2 s left, 130 frames are just over two
    // seconds and end the level.
    GameControllerScript::shared(*l.world).presentLevelTimer = 2;
    l.frames(130);
    EXPECT_EQ(l.gc().currentState, GameState::isGameOver);
    EXPECT_EQ(l.text("GameOverTime"), "UNLIMITED");
}

TEST(LevelController, ModesWithoutATimer) {
    for (int gameMode : {2, 3, 4}) {
        Level l(3, {{"mode", gameMode}});
        l.play();
        // An arbitrary value no mode sets here; finding 77 again after 200 frames shows that these
        // modes neither count down nor reset the timer during play.
        GameControllerScript::shared(*l.world).presentLevelTimer = 77;
        l.frames(200);
        EXPECT_EQ(l.text("GameTime"), "--") << gameMode;  // the scene's own text stays
        EXPECT_FLOAT_EQ(GameControllerScript::shared(*l.world).presentLevelTimer, 77.0f);
        l.gc().pauseGame();
        EXPECT_EQ(l.text("PauseTime"), "UNLIMITED");
        // Code 2 resumes play. LevelClear is ignored while the level is paused, so the clear panel
        // can only be checked after this.
        l.gc().pauseElements(2);
        l.gc().LevelClear();
        EXPECT_EQ(l.text("LevelClearTime"), "UNLIMITED");
    }
}

TEST(LevelController, LastSecondEndsTheLevel) {
    Level l(4, {{"mode", 1}, {"Cash", 800}});
    l.play();
    // Written after play() because start-up copies Cash into Score and would overwrite it with
    // 800. With the two values different, Cash at 300 below shows that game over stores Score back
    // into Cash.
    l.prefs.setInt("Score", 300);
    GameControllerScript::shared(*l.world).presentLevelTimer = 1;
    l.frames(70);
    EXPECT_EQ(l.gc().currentState, GameState::isGameOver);
    EXPECT_TRUE(l.shown("GameOverPanel"));
    EXPECT_FALSE(l.shown("Buttons"));
    EXPECT_EQ(l.prefs.getInt("Cash"), 300);
    EXPECT_EQ(l.text("GameOverScore"), "300");
    EXPECT_EQ(l.timeScale(), 0.0f);
}

TEST(LevelController, LifeBarFollowsTheCrashCount) {
    struct Case {
        int crashes;
        float fill;
        Color color;
    };
    const Color white{1, 1, 1, 1}, yellow{1, 1, 0, 1}, red{1, 0, 0, 1};
    // Each crash takes a third off the bar, so two crashes leave 1 - 2/3 = 1/3. Red starts at two
    // crashes and stays for the empty bar.
    for (Case c : {Case{0, 1.0f, white}, Case{1, 2.0f / 3, yellow}, Case{2, 1.0f / 3, red}, Case{3, 0.0f, red}}) {
        Level l(1);
        l.play();
        // The crash count is class-wide data of RiderAnimation, so it can be set without staging a
        // crash. A fresh Level per case starts each count in its own world.
        l.world->classWide<RiderAnimation::Shared>().crashCount = c.crashes;
        l.frames(1);
        auto* bar = l.object("LifeBar").getComponent<ui::Image>();
        EXPECT_NEAR(bar->fillAmount, c.fill, 1e-5f) << c.crashes;
        EXPECT_EQ(bar->color, c.color) << c.crashes;
    }
}

TEST(LevelController, FirstEndOfTheLevelWins) {
    Level l(1, {{"Cash", 100}});
    l.play();
    l.gc().pauseGame();
    // Refused because the level is paused; the state stays isPause and no cash is paid.
    l.gc().LevelClear();
    EXPECT_EQ(l.gc().currentState, GameState::isPause);
    l.gc().pauseElements(2);
    l.gc().LevelClear();
    // The repeated clear must not pay again: Cash goes from 100 to 1100 once, where a second
    // payment would make it 2100. The gameOver call after it must not replace the clear state
    // either, nor stop time.
    l.gc().LevelClear();
    l.gc().gameOver();
    EXPECT_EQ(l.gc().currentState, GameState::isLevelClear);
    EXPECT_EQ(l.prefs.getInt("Cash"), 1100);
    EXPECT_EQ(l.prefs.getInt("gamescore"), 1000);
    EXPECT_EQ(l.text("LevelClearScore"), "1000");
    EXPECT_EQ(l.text("LevelClearScore2"), "1100");
    EXPECT_EQ(l.prefs.getInt("LevelsClearedAmature"), 2);
    EXPECT_EQ(l.timeScale(), 1.0f);
}

// Counts how often the review card is asked for. The test only adds it to an object in the world
// before play and never passes it to the controller.
class CountingReview : public Behaviour, public ReviewCard {
public:
    int shown = 0;
    void showReviewCard() override { ++shown; }
};

TEST(LevelController, ReviewCardAfterEveryFourthLevelWhenOnline) {
    struct Case {
        int buildIndex;
        bool online;
        int shown;
    };
    // Eight is a multiple of four and gets the card; seven is not, and eight without a connection
    // gets none.
    for (Case c : {Case{8, true, 1}, Case{7, true, 0}, Case{8, false, 0}}) {
        Level l(c.buildIndex);
        auto* review = l.world->createObject("Review").addComponent<CountingReview>();
        l.platform.setOnline(c.online);
        l.play();
        l.gc().LevelClear();
        // The card comes with a delay: not yet after 50 frames, but there by 70, so around one
        // second after the clear.
        l.frames(50);
        EXPECT_EQ(review->shown, 0);
        l.frames(20);
        EXPECT_EQ(review->shown, c.shown) << c.buildIndex;
    }
}

TEST(LevelController, PanelButtonsPostTheirAdRequestAndLoad) {
    struct Case {
        const char* name;
        std::function<void(GameControllerScript&)> end;
        std::function<void(GameControllerScript&)> button;
        const char* flag;
        int loads;
    };
    // Each row reaches a panel, presses one of its buttons, and names the request flag and build
    // index expected. Code 0 loads the menu at 43, code 1 reloads level 5, and code 2 on the clear
    // panel goes to 5 + 1 = 6.
    const Case cases[] = {
        {"restart from pause", [](auto& g) { g.pauseGame(); }, [](auto& g) { g.pauseElements(1); }, "PauseAdCallDB", 5},
        {"menu from pause", [](auto& g) { g.pauseGame(); }, [](auto& g) { g.pauseElements(0); }, "PauseAdCallDB", 43},
        {"restart after game over", [](auto& g) { g.gameOver(); }, [](auto& g) { g.gameOverMenu(1); }, "LvlFailedAdCallDB", 5},
        {"menu after game over", [](auto& g) { g.gameOver(); }, [](auto& g) { g.gameOverMenu(0); }, "LvlFailedAdCallDB", 43},
        {"next level", [](auto& g) { g.LevelClear(); }, [](auto& g) { g.levelClearMenu(2); }, "LvlCompleteAdCallDB", 6},
        {"replay cleared level", [](auto& g) { g.LevelClear(); }, [](auto& g) { g.levelClearMenu(1); }, "LvlCompleteAdCallDB", 5},
    };
    for (const Case& c : cases)
        for (bool online : {true, false}) {
            Level l(5, {{"deviceRamValue", 1024}});
            l.platform.setOnline(online);
            l.play();
            c.end(l.gc());
            c.button(l.gc());
            EXPECT_EQ(l.gc().currentState, GameState::isLoading) << c.name;
            EXPECT_TRUE(l.shown("LoadingPanel")) << c.name;
            // Pause and game over stop time at 0, so the button has to set it running again before
            // the next scene.
            EXPECT_EQ(l.timeScale(), 1.0f) << c.name;
            // The ad request is posted only when online, but the load goes ahead in both cases.
            EXPECT_EQ(l.prefs.getInt(c.flag), online ? 1 : 0) << c.name;
            // The button only asks for the scene; the change happens in the frames that follow.
            l.frames(3);
            EXPECT_EQ(l.scenes->activeBuildIndex(), c.loads) << c.name;
        }
}

TEST(LevelController, ButtonCodesOutsideTheTableDoNothing) {
    Level l(5);
    l.play();
    l.gc().LevelClear();
    l.gc().levelClearMenu(7);
    l.gc().pauseElements(9);
    l.gc().gameOverMenu(4);
    // An accepted code would have moved the state to isLoading, so an unchanged state shows that
    // all three calls were ignored.
    EXPECT_EQ(l.gc().currentState, GameState::isLevelClear);
    EXPECT_EQ(l.prefs.getInt("LvlCompleteAdCallDB"), 0);
}

TEST(LevelController, SystemPauseAndResume) {
    Level over(1);
    over.play();
    over.gc().gameOver();
    over.world->applicationPause(true);
    EXPECT_EQ(over.timeScale(), 0.0f);
    over.world->applicationPause(false);
    EXPECT_EQ(over.timeScale(), 1.0f);

    // A level the player paused must stay frozen when the system hands control back, so the resume
    // may not simply set the time scale to 1.
    Level paused(1);
    paused.play();
    paused.gc().pauseGame();
    paused.world->applicationPause(true);
    paused.world->applicationPause(false);
    EXPECT_EQ(paused.timeScale(), 0.0f);
    paused.world->time().timeScale = 1;  // something else changed it: the pause holds
    paused.frames(1);
    EXPECT_EQ(paused.timeScale(), 0.0f);
}

TEST(LevelController, ResumingTurnsTheVolumeUpOrNot) {
    for (bool viaSwitchToPlay : {true, false}) {
        Level l(1, {{"Music", 1}, {"Sound", 1}});
        l.play();
        EXPECT_EQ(AudioListener::volume(*l.world), 0.0f);
        l.gc().pauseGame();
        if (viaSwitchToPlay) l.gc().SwitchToPlay();
        else l.gc().pauseElements(2);
        // Both ways return to isGamePlay, but only SwitchToPlay raises the listener volume from 0
        // to 1; pauseElements(2) leaves it silent.
        EXPECT_EQ(AudioListener::volume(*l.world), viaSwitchToPlay ? 1.0f : 0.0f);
        EXPECT_EQ(l.gc().currentState, GameState::isGamePlay);
    }
}

TEST(LevelController, PortraitLevelTurnsBackBeforeTheMenu) {
    Level l(1, {{"mode", 4}});
    l.frames(1);
    EXPECT_EQ(l.platform.orientation(), Orientation::Portrait);
    l.play();
    l.gc().gameOver();
    // The turn to landscape happens inside this call: no frame runs between the press and the
    // check.
    l.gc().gameOverMenu(0);
    EXPECT_EQ(l.platform.orientation(), Orientation::Landscape);
}

TEST(LevelController, StartCopiesCashClearsTheMailboxAndPlaysMusic) {
    Level l(1, {{"Cash", 640}, {"PauseAdCallDB", 1}, {"LoadAdCallDB", 1}, {"RewardAdCallDB", 1}});
    l.frames(1);
    EXPECT_EQ(l.prefs.getInt("Score"), 640);
    EXPECT_EQ(l.prefs.getInt("PauseAdCallDB"), 0);
    EXPECT_EQ(l.prefs.getInt("LoadAdCallDB"), 0);
    // Start-up clears the pause and load requests but leaves a pending reward request alone.
    EXPECT_EQ(l.prefs.getInt("RewardAdCallDB"), 1);
    auto* music = l.object("GameController").getComponent<AudioSource>();
    EXPECT_TRUE(music->isPlaying());
    l.play();
    l.gc().gameOver();
    EXPECT_FALSE(music->isPlaying());
    // Game over also drops the clip, so the source has nothing left to play.
    EXPECT_EQ(music->clip(), "");
}

TEST(LevelController, ExpertLevelBeyondTheTimeTableKeepsTheLongestLimit) {
    Level l(12, {{"mode", 1}});
    l.frames(1);
    // Build index 12 has no entry of its own, so the level falls back to 420 s, or seven minutes,
    // and logs it.
    EXPECT_FLOAT_EQ(GameControllerScript::shared(*l.world).presentLevelTimer, 420.0f);
    EXPECT_TRUE(l.log.contains("No time limit for build index 12; using 420 s"));
}

TEST(LevelController, ClassWideTimerSurvivesASceneChange) {
    Level l(4, {{"mode", 1}});
    l.play();
    l.frames(200);
    // After 200 frames some seconds are gone from the 210 s limit, so a timer that was reset by
    // the new scene would no longer equal this value.
    const float left = GameControllerScript::shared(*l.world).presentLevelTimer;
    l.prefs.setInt("mode", 2);  // a mode without a timer leaves it alone
    l.gc().levelClearMenu(1);
    l.frames(3);
    EXPECT_FLOAT_EQ(GameControllerScript::shared(*l.world).presentLevelTimer, left);
}

} // namespace
} // namespace rr
