// The scenery of the shipped career levels: traffic drives its waypoint loop beside the road
// without leaving the navigation mesh, the props turn, bob and scroll, and each level bakes
// its own mesh when it loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/nav/Navigation.h"
#include "engine/render/MeshRenderer.h"
#include "game/behaviours/SampleNavigation.h"
#include "tests/support/LevelWorld.h"

namespace rr::test {
namespace {

// Returns the live objects whose names begin with the prefix, leaving out destroyed ones and
// templates. The world keeps ownership: the pointers are good only while their objects exist, so
// the list has to be fetched again after a level change.
std::vector<GameObject*> named(World& world, std::string_view prefix) {
    std::vector<GameObject*> out;
    for (const auto& o : world.objects())
        if (!o->destroyed() && !o->isTemplate() && o->name().starts_with(prefix)) out.push_back(o.get());
    return out;
}

// Counts bakes by the start of their log line, so the tests depend on that wording: if the message
// changes, the count falls to 0.
int bakes(const LevelWorld& level) {
    const auto lines = level.log.captured();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [](const std::string& l) { return l.starts_with("Navigation mesh baked in"); }));
}

// The parameter is the number of the level to load, so each level runs as a test of its own.
class CareerScenery : public testing::TestWithParam<int> {};

TEST_P(CareerScenery, TrafficDrivesItsLoopOnTheMeshAndPropsMove) {
    LevelWorld level({RR_CONTENT_DIR, GetParam(), Physics::On, {}});
    World& w = *level.world;
    level.frames(1);
    Navigation& nav = Navigation::of(w);
    ASSERT_TRUE(nav.hasMesh());
    const std::vector<GameObject*> cars = named(w, "TrafficCar");
    ASSERT_GE(cars.size(), 2u);
    const auto rotors = named(w, "Rotor"), signs = named(w, "SpinningSign"), balloons = named(w, "Balloon"),
               arrows = named(w, "Arrows");
    ASSERT_FALSE(rotors.empty());
    ASSERT_FALSE(signs.empty());
    ASSERT_FALSE(balloons.empty());
    ASSERT_FALSE(arrows.empty());
    // The starting rotations and height are copied as values, because the objects themselves will
    // have moved on by the time they are compared.
    const Quat rotor = rotors[0]->transform().rotation(), sign = signs[0]->transform().rotation();
    const float balloon = balloons[0]->transform().position().y;

    std::map<GameObject*, std::vector<int>> visited;
    // The cars are sampled once per simulated second for 40 seconds. A car must therefore take
    // longer than one sampling step between waypoints, or the recorded sequence would show a gap.
    for (int second = 0; second < 40; ++second) {
        level.seconds(1);
        for (GameObject* car : cars) {
            const Vec3 p = car->transform().position();
            EXPECT_TRUE(nav.nearestPoint(p, 0.3f)) << car->name() << " left the mesh at " << p.x << ", " << p.z;
            EXPECT_GT(p.x, 6.5f) << car->name() << " came onto the road";
            auto& seen = visited[car];
            const int now = car->getComponent<SampleNavigation>()->currentWaypoint();
            // Records a waypoint only when it differs from the last one, so a car heading for the
            // same point for several seconds adds a single entry.
            if (seen.empty() || seen.back() != now) seen.push_back(now);
        }
    }
    for (GameObject* car : cars) {
        const auto& seen = visited[car];
        // Four entries mean at least three changes of waypoint. Without this, a car that stood
        // still would pass the order check below with nothing to compare.
        ASSERT_GE(seen.size(), 4u) << car->name() << " drives on from waypoint to waypoint";
        const int count = car->getComponent<SampleNavigation>()->waypointCount();
        // Each entry must follow the one before it, wrapping at the end: with four waypoints, for
        // example, 3 is followed by 0.
        for (size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], (seen[i - 1] + 1) % count) << car->name();
    }
    EXPECT_GT(angleBetween(rotor, rotors[0]->transform().rotation()), 1.0f);
    EXPECT_GT(angleBetween(sign, signs[0]->transform().rotation()), 1.0f);
    // Asks only for a different height, since a bobbing balloon may be above or below its start
    // after 40 seconds.
    EXPECT_NE(balloon, balloons[0]->transform().position().y);
    EXPECT_NE(arrows[0]->getComponent<MeshRenderer>()->sharedMaterial()->mainTextureOffset(), Vec2(0, 0));
    // Still a single bake after the whole drive, so the moving props and cars do not cause the
    // mesh to be built again.
    EXPECT_EQ(bakes(level), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, CareerScenery, testing::Values(1, 2, 3));

TEST(CareerSceneryLoads, EachLoadedLevelBakesItsOwnMeshInTheFrameItLoads) {
    LevelWorld level({RR_CONTENT_DIR, 1, Physics::On, {}});
    level.frames(2);
    // This reference is kept across the level change below, so it has to belong to the world and
    // not to the level: later calls read the new mesh through it.
    Navigation& nav = Navigation::of(*level.world);
    const int first = nav.polygonCount();
    EXPECT_EQ(bakes(level), 1);
    ASSERT_TRUE(level.scenes->loadScene(2));
    level.frames(1);  // the load completes at the end of this frame, and the bake with it
    EXPECT_EQ(bakes(level), 2);
    EXPECT_TRUE(nav.hasMesh());
    // Relies on levels 1 and 2 having meshes with different polygon counts, which tells a new mesh
    // from one left over.
    EXPECT_NE(nav.polygonCount(), first);
    // The same mesh as a level loaded first: the terrain's ground under the traffic is in it.
    LevelWorld fresh({RR_CONTENT_DIR, 2, Physics::On, {}});
    fresh.frames(1);
    EXPECT_EQ(nav.polygonCount(), Navigation::of(*fresh.world).polygonCount());
    level.seconds(1);
    // A further second brings no late or repeated bake.
    EXPECT_EQ(bakes(level), 2);
    // The cars are looked up again here, since this must be the traffic of level 2.
    for (GameObject* car : named(*level.world, "TrafficCar"))
        EXPECT_TRUE(nav.nearestPoint(car->transform().position(), 0.3f)) << car->name() << " is off the mesh";
}

} // namespace
} // namespace rr::test
