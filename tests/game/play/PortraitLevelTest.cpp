// The portrait level: the screen turns tall for the level, back to landscape whenever the level
// hands over to another scene, and the level's HUD and panels fit the tall screen.
#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "tests/game/play/PlayLevels.h"

namespace rr {
namespace {

using test::Level;

struct Leaving {
    const char* how;
    int buildIndex;
    void (*press)(GameControllerScript&);
    Orientation after;  // right after the press, before the scene it asked for runs
};

TEST(PortraitLevel, TurnsBackToLandscapeWheneverItLeavesForAnotherScene) {
    const Leaving cases[] = {
        {"pause panel, main menu", 3, [](GameControllerScript& gc) { gc.pauseGame(), gc.pauseElements(0); },
         Orientation::Landscape},
        {"game-over panel, main menu", 3, [](GameControllerScript& gc) { gc.gameOver(), gc.gameOverMenu(0); },
         Orientation::Landscape},
        {"level-clear panel, main menu", 3, [](GameControllerScript& gc) { gc.LevelClear(), gc.levelClearMenu(0); },
         Orientation::Landscape},
        {"level-clear panel, next scene", 3, [](GameControllerScript& gc) { gc.LevelClear(), gc.levelClearMenu(2); },
         Orientation::Landscape},
        {"pause panel, restart", 3, [](GameControllerScript& gc) { gc.pauseGame(), gc.pauseElements(1); },
         Orientation::Portrait},
        {"game-over panel, restart", 3, [](GameControllerScript& gc) { gc.gameOver(), gc.gameOverMenu(1); },
         Orientation::Portrait},
        {"level-clear panel, restart", 3, [](GameControllerScript& gc) { gc.LevelClear(), gc.levelClearMenu(1); },
         Orientation::Portrait},
        // No scene follows build index 12 here: the level stays, and so does its tall screen.
        {"next scene that does not load", 12, [](GameControllerScript& gc) { gc.LevelClear(), gc.levelClearMenu(2); },
         Orientation::Portrait},
    };
    for (const Leaving& c : cases) {
        SCOPED_TRACE(c.how);
        Level l(c.buildIndex, {{"mode", 4}});
        l.play();
        EXPECT_EQ(l.platform.orientation(), Orientation::Portrait);
        c.press(l.gc());
        EXPECT_EQ(l.platform.orientation(), c.after);
    }
}

TEST(PortraitLevel, OtherModesPlayInLandscapeAndLeaveItAlone) {
    for (int gameMode : {0, 1, 2, 3}) {
        SCOPED_TRACE(gameMode);
        Level l(3, {{"mode", gameMode}});
        l.platform.setOrientation(Orientation::Portrait);  // as a portrait level left it
        l.play();
        EXPECT_EQ(l.platform.orientation(), Orientation::Landscape);
        l.gc().LevelClear();
        l.gc().levelClearMenu(0);
        EXPECT_EQ(l.platform.orientation(), Orientation::Landscape);
    }
}

// Every graphic drawn inside the screen, give or take a pixel.
void expectInside(const ui::UiFrame& frame, const char* when) {
    int drawn = 0;
    for (const ui::DrawItem& item : frame.items) {
        if (item.angle != 0) continue;  // needles turn about their pivot; their dial is checked
        ++drawn;
        const GameObject& o = item.graphic->gameObject();
        EXPECT_GE(item.rect.min.x, -1) << when << ": " << o.name();
        EXPECT_GE(item.rect.min.y, -1) << when << ": " << o.name();
        EXPECT_LE(item.rect.max.x, frame.screen.x + 1) << when << ": " << o.name();
        EXPECT_LE(item.rect.max.y, frame.screen.y + 1) << when << ": " << o.name();
    }
    EXPECT_GT(drawn, 0) << when;
}

TEST(PortraitLevel, TheShippedLevelsHudAndPanelsFitTheTallScreen) {
    test::LevelWorld l({RR_CONTENT_DIR, 41, test::Physics::Off, {{"mode", 4}}});
    const Vec2 tall{720, 1280};
    l.frames(1);
    EXPECT_EQ(l.platform.orientation(), Orientation::Portrait);
    expectInside(ui::Layout::run(*l.world, tall), "objective");
    l.play();
    expectInside(ui::Layout::run(*l.world, tall), "riding");
    l.gc().pauseGame();
    expectInside(ui::Layout::run(*l.world, tall), "paused");
    l.gc().pauseElements(2);
    l.gc().LevelClear();
    expectInside(ui::Layout::run(*l.world, tall), "level clear");
}

} // namespace
} // namespace rr
