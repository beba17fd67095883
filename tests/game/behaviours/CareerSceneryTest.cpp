// The scenery of the shipped career levels: traffic drives its waypoint loop beside the road
// without leaving the navigation mesh, and the props turn, bob and scroll.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "app/RegisterAll.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneManager.h"
#include "game/behaviours/SampleNavigation.h"
#include "tests/support/TestWorld.h"

namespace rr::test {
namespace {

class CareerScenery : public testing::TestWithParam<int> {
protected:
    CareerScenery() {
        registerAllTypes(registry);
        w->addModule<Input>();
        w->addModule<PhysicsWorld>(*w);
        scenes = &w->addModule<SceneManager>(*w, registry, RR_CONTENT_DIR);
    }
    std::vector<GameObject*> named(std::string_view prefix) {
        std::vector<GameObject*> out;
        for (const auto& o : w->objects())
            if (!o->destroyed() && !o->isTemplate() && o->name().starts_with(prefix)) out.push_back(o.get());
        return out;
    }
    TestWorld w;
    Registry registry;
    SceneManager* scenes = nullptr;
};

TEST_P(CareerScenery, TrafficDrivesItsLoopOnTheMeshAndPropsMove) {
    ASSERT_TRUE(scenes->loadSceneNow(GetParam()));
    w.frames(1);
    Navigation& nav = Navigation::of(*w);
    ASSERT_TRUE(nav.hasMesh());
    const std::vector<GameObject*> cars = named("TrafficCar");
    ASSERT_GE(cars.size(), 2u);
    const auto rotors = named("Rotor"), signs = named("SpinningSign"), balloons = named("Balloon"),
               arrows = named("Arrows");
    ASSERT_FALSE(rotors.empty());
    ASSERT_FALSE(signs.empty());
    ASSERT_FALSE(balloons.empty());
    ASSERT_FALSE(arrows.empty());
    const Quat rotor = rotors[0]->transform().rotation(), sign = signs[0]->transform().rotation();
    const float balloon = balloons[0]->transform().position().y;

    std::map<GameObject*, std::vector<int>> visited;
    for (int second = 0; second < 40; ++second) {
        w.frames(60);
        for (GameObject* car : cars) {
            const Vec3 p = car->transform().position();
            EXPECT_TRUE(nav.nearestPoint(p, 0.3f)) << car->name() << " left the mesh at " << p.x << ", " << p.z;
            EXPECT_GT(p.x, 6.5f) << car->name() << " came onto the road";
            auto& seen = visited[car];
            const int now = car->getComponent<SampleNavigation>()->currentWaypoint();
            if (seen.empty() || seen.back() != now) seen.push_back(now);
        }
    }
    for (GameObject* car : cars) {
        const auto& seen = visited[car];
        ASSERT_GE(seen.size(), 4u) << car->name() << " drives on from waypoint to waypoint";
        const int count = car->getComponent<SampleNavigation>()->waypointCount();
        for (size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], (seen[i - 1] + 1) % count) << car->name();
    }
    EXPECT_GT(angleBetween(rotor, rotors[0]->transform().rotation()), 1.0f);
    EXPECT_GT(angleBetween(sign, signs[0]->transform().rotation()), 1.0f);
    EXPECT_NE(balloon, balloons[0]->transform().position().y);
    EXPECT_NE(arrows[0]->getComponent<MeshRenderer>()->sharedMaterial()->mainTextureOffset(), Vec2(0, 0));
}

TEST_F(CareerScenery, EachLoadedLevelBakesItsOwnMeshInTheFrameItLoads) {
    auto bakes = [&] {
        auto lines = w.log.captured();
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.starts_with("Navigation mesh baked in"); });
    };
    ASSERT_TRUE(scenes->loadSceneNow(1));
    w.frames(2);
    Navigation& nav = Navigation::of(*w);
    const int first = nav.polygonCount();
    EXPECT_EQ(bakes(), 1);
    ASSERT_TRUE(scenes->loadScene(3));
    w.frames(1);  // the load completes at the end of this frame, and the bake with it
    EXPECT_EQ(bakes(), 2);
    EXPECT_TRUE(nav.hasMesh());
    EXPECT_NE(nav.polygonCount(), first);
    w.frames(60);
    EXPECT_EQ(bakes(), 2);
}

INSTANTIATE_TEST_SUITE_P(Levels, CareerScenery, testing::Values(1, 2, 3));

} // namespace
} // namespace rr::test
