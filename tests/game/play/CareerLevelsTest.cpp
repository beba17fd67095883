// The shipped career levels share one copy of the level UI template: each level's controller
// is wired to the panels and texts of its own copy, and each level says its own objective. Their
// coins ask the rider to choose a line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "engine/physics/PrimitiveColliders.h"
#include "engine/ui/Image.h"
#include "game/play/CoinPickUp.h"
#include "game/vehicle/AutoRoute.h"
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

// How far `p` lies from the polyline `line` across the ground (x, z).
float groundDistance(const Vec3& p, const std::vector<Vec3>& line) {
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const Vec2 a(line[i].x, line[i].z), b(line[i + 1].x, line[i + 1].z), q(p.x, p.z);
        const Vec2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 0 ? std::clamp(glm::dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, glm::length(q - (a + ab * t)));
    }
    return best;
}

// Each coin stands over a slab of the road, at the height of the bike's body, and far enough
// off the riding bot's line (from the spawn along its route) that riding the middle of the road
// misses it: the trigger's 1.2 m and the bike's half width.
TEST(CareerLevels, CoinsStandOverTheRoadOffTheMiddleLine) {
    for (int level : {1, 2, 3}) {
        test::LevelWorld l({RR_CONTENT_DIR, level, test::Physics::Off, {{"mode", 0}}});
        std::vector<Vec3> line{l.object("Spawn").transform().position()};
        const auto routes = l.world->findObjectsOfType<AutoRoute>();
        ASSERT_EQ(routes.size(), 1u) << "level " << level;
        line.insert(line.end(), routes[0]->points.begin(), routes[0]->points.end());
        std::vector<const Transform*> slabs;
        for (BoxCollider* box : l.world->findObjectsOfType<BoxCollider>())
            if (box->gameObject().name() == "Slab") slabs.push_back(&box->transform());
        const auto coins = l.world->findObjectsOfType<coinPickUp>();
        ASSERT_GE(coins.size(), 3u) << "level " << level;
        for (const coinPickUp* coin : coins) {
            const Vec3 p = coin->transform().position();
            const std::string where = "level " + std::to_string(level) + ", " + coin->gameObject().name();
            EXPECT_GE(groundDistance(p, line), 1.6f) << where;
            const auto under = std::find_if(slabs.begin(), slabs.end(), [&](const Transform* s) {
                const Vec3 local = s->inverseTransformPoint(p);
                return std::abs(local.x) <= 0.5f && std::abs(local.z) <= 0.5f && local.y > 0;
            });
            ASSERT_NE(under, slabs.end()) << where << " is over no slab of the road";
            const float above = p.y - ((*under)->position().y + (*under)->lossyScale().y / 2);
            EXPECT_GT(above, 0.5f) << where;
            EXPECT_LT(above, 1.5f) << where;
        }
    }
}

} // namespace
} // namespace rr
