// The shipped career levels share one copy of the level UI template: each level's controller
// is wired to the panels and texts of its own copy, and each level says its own objective.
#include <gtest/gtest.h>

#include <set>

#include "engine/ui/Image.h"
#include "tests/support/LevelWorld.h"

namespace rr {
namespace {

bool insideTheController(const GameControllerScript& gc, const GameObject* o) {
    return o && !o->isTemplate() && o->transform().isChildOf(gc.transform());
}

TEST(CareerLevels, EachControllerDrivesTheUIOfItsOwnCopy) {
    std::set<std::string> objectives;
    for (int level : {1, 2, 3}) {
        test::LevelWorld l({RR_CONTENT_DIR, level, test::Physics::Off, {{"mode", 0}}});
        GameControllerScript& gc = l.gc();
        for (const Ref<GameObject>* panel :
             {&gc.objectiveDialogue, &gc.controlDialogue, &gc.gameplayDialogue, &gc.pauseDialogue,
              &gc.levelClearDialogue, &gc.gameOverDialogue, &gc.loadingDialogue, &gc.buttonControls,
              &gc.steeringControls, &gc.tiltControls})
            EXPECT_TRUE(insideTheController(gc, panel->get())) << "level " << level;
        for (const Ref<ui::Text>* text : {&gc.gameTime, &gc.gameScoreDisplay, &gc.pauseGameTime, &gc.levelClearTime,
                                          &gc.levelClearScore, &gc.levelClearScore2, &gc.gameOverTime,
                                          &gc.gameOverScore, &gc.speed, &gc.gear, &gc.coinsText})
            EXPECT_TRUE(*text && insideTheController(gc, &(*text)->gameObject())) << "level " << level;
        EXPECT_TRUE(gc.needle && insideTheController(gc, &gc.needle->gameObject())) << "level " << level;
        EXPECT_TRUE(gc.lifeBarFill && insideTheController(gc, &gc.lifeBarFill->gameObject())) << "level " << level;
        // The level's own values beside the template's.
        EXPECT_EQ(gc.instPoint.get(), &l.object("Spawn").transform()) << "level " << level;
        EXPECT_EQ(gc.cameraObj.get(), &l.object("ChaseCamera")) << "level " << level;
        EXPECT_EQ(gc.crashesThreshold(), 3);
        const std::string objective = l.text("ObjectiveText");
        EXPECT_FALSE(objective.empty()) << "level " << level;
        objectives.insert(objective);
    }
    EXPECT_EQ(objectives.size(), 3u);
}

} // namespace
} // namespace rr
