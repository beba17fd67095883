// The navigation mesh baked from static colliders and the agents that walk it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TestWorld.h"

namespace rr::test {
namespace {

// Checks the baked mesh and the agents by building small scenes out of colliders and watching
// where agents end up. A test sets up its scene first, then lets a frame run or calls bake, and
// only then asks for destinations, paths or nearest points. The results are read from agent
// positions, from the Navigation module and from the captured log, where counting lines shows that
// a message is not repeated every frame.
class NavTest : public testing::Test {
protected:
    BoxCollider& box(const std::string& name, const Vec3& centre, const Vec3& size) {
        GameObject& o = w->createObject(name);
        o.transform().setPosition(centre);
        auto* c = o.addComponent<BoxCollider>();
        c->setSize(size);
        return *c;
    }
    // A floor whose top is at y = 0, `size` metres square.
    BoxCollider& floor(float size = 40) { return box("Floor", {0, -0.5f, 0}, {size, 1, size}); }
    NavMeshAgent& agent(const std::string& name, const Vec3& at) {
        GameObject& o = w->createObject(name);
        o.transform().setPosition(at);
        return *o.addComponent<NavMeshAgent>();
    }
    // Counts over everything the world has logged so far, so a later call in the same test
    // includes the earlier lines.
    int linesContaining(std::string_view part) const {
        auto lines = w.log.captured();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
    // Leaves out y, so a height difference between an agent and its goal does not count as
    // distance.
    static float horizontal(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

    TestWorld w;
};

TEST_F(NavTest, AgentWalksRoundAnObstacleToItsWaypoint) {
    floor();
    // A wall across the straight line, with room to pass at both ends.
    box("Wall", {0, 1, 0}, {24, 2, 1});
    // The wall covers x from -12 to 12 on a floor reaching from -20 to 20, which leaves 8 m at
    // either end.
    NavMeshAgent& a = agent("Walker", {0, 0, -10});
    w.frames(1);
    const Vec3 goal{0, 0, 10};
    ASSERT_TRUE(a.setDestination(goal));
    const std::vector<Vec3> path = Navigation::of(*w).findPath({0, 0, -10}, goal);
    // Start, at least one corner and goal make three points; a path straight through the wall
    // would have two.
    ASSERT_GE(path.size(), 3u) << "the path turns round the wall";
    float length = 0;
    for (size_t i = 1; i < path.size(); ++i) length += glm::length(path[i] - path[i - 1]);
    // The straight line is 20 m. Going round an end at x = 12 takes about 2 * sqrt(12² + 10²) = 31
    // m, so 25 tells the two apart.
    EXPECT_GT(length, 25.0f);

    bool throughWall = false;
    // Ends early on arrival; the limit of 1200 frames keeps a stuck agent from looping for ever.
    for (int i = 0; i < 60 * 20 && a.remainingDistance() > 0.05f; ++i) {
        w.frames(1);
        const Vec3 p = a.transform().position();
        // The wall's half thickness plus most of the agent's radius: with a radius of 0.5 the
        // centre may not come nearer than 0.95 to the wall's middle plane. The missing tenth
        // allows for slight corner cutting.
        if (std::abs(p.x) < 12 && std::abs(p.z) < 0.5f + a.radius * 0.9f) throughWall = true;
    }
    EXPECT_FALSE(throughWall);
    EXPECT_LT(horizontal(a.transform().position(), goal), 0.3f);
    // Arriving does not drop the path, so hasPath cannot be used to tell that an agent is done.
    EXPECT_TRUE(a.hasPath());
    // Setting the destination, finding a path and all the frames walked share one bake.
    EXPECT_EQ(linesContaining("Navigation mesh baked in"), 1);
}

TEST_F(NavTest, AgentTurnsToWhereItGoesAndStandsStillWhileTheGameIsFrozen) {
    floor();
    NavMeshAgent& a = agent("Walker", {0, 0, 0});
    a.angularSpeed = 3600;
    w.frames(1);
    a.setDestination({10, 0, 0});
    w.frames(30);
    EXPECT_GT(a.transform().forward().x, 0.95f) << "faces +X";
    const Vec3 before = a.transform().position();
    w->time().timeScale = 0;
    w.frames(30);
    // Compared exactly: at time scale 0 the agent must not creep even by a rounding error.
    EXPECT_EQ(a.transform().position(), before);
    w->time().timeScale = 1;
    w.frames(30);
    // The destination outlives the freeze; the agent walks on without being sent again.
    EXPECT_GT(a.transform().position().x, before.x + 1);
}

TEST_F(NavTest, StoppingDistanceStopsShortOfTheDestination) {
    floor();
    NavMeshAgent& a = agent("Walker", {0, 0, -10});
    a.stoppingDistance = 3;
    w.frames(1);
    a.setDestination({0, 0, 10});
    w.frames(60 * 10);
    const float left = horizontal(a.transform().position(), {0, 0, 10});
    // The band around 3 leaves room for braking a little early or late.
    EXPECT_GE(left, 2.0f);
    EXPECT_LE(left, 3.5f);
    EXPECT_TRUE(a.hasPath());
    // The remaining distance is measured to the destination itself, not to the point where the
    // agent stops, so it settles near 3 and not near 0.
    EXPECT_NEAR(a.remainingDistance(), left, 0.2f);
}

TEST_F(NavTest, SceneWithoutWalkableSurfaceLeavesAgentsWhereTheyAre) {
    struct Case {
        const char* what;
        bool wall, trigger, moving;
    };
    // The wall's top is only 0.2 m wide, too narrow to stand on. Triggers and colliders on a
    // rigidbody, even a kinematic one, do not count as ground to bake.
    for (const Case& c : {Case{"nothing", false, false, false}, Case{"a wall only", true, false, false},
                          Case{"a trigger floor", false, true, false}, Case{"a floor on a rigidbody", false, false, true}}) {
        SCOPED_TRACE(c.what);
        // Each case has its own world, so neither a mesh nor a log line carries over into the next
        // count.
        TestWorld tw;
        GameObject& ground = tw->createObject("Ground");
        if (c.wall) ground.addComponent<BoxCollider>()->setSize({0.2f, 10, 10});
        if (c.trigger || c.moving) {
            ground.transform().setPosition({0, -0.5f, 0});
            auto* box = ground.addComponent<BoxCollider>();
            box->setSize({40, 1, 40});
            box->setIsTrigger(c.trigger);
            if (c.moving) ground.addComponent<Rigidbody>()->setIsKinematic(true);
        }
        GameObject& o = tw->createObject("Walker");
        o.transform().setPosition({1, 0, 2});
        auto* a = o.addComponent<NavMeshAgent>();
        tw.frames(2);
        EXPECT_FALSE(a->setDestination({5, 0, 5}));
        tw.frames(30);
        EXPECT_EQ(o.transform().position(), Vec3(1, 0, 2));
        EXPECT_FALSE(a->hasPath());
        EXPECT_FALSE(a->isOnNavMesh());
        // Infinite and not 0, so code that waits for the distance to become small does not take an
        // agent without a path for one that has arrived.
        EXPECT_TRUE(std::isinf(a->remainingDistance()));
        EXPECT_FALSE(Navigation::of(*tw).hasMesh());
        EXPECT_TRUE(Navigation::of(*tw).findPath({0, 0, 0}, {5, 0, 5}).empty());
        auto lines = tw.log.captured();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.find("no walkable surface") != std::string::npos; }),
                  1);
    }
}

TEST_F(NavTest, OffMeshWaypointIsReachedAsNearAsTheMeshAllowsWithOneLogLine) {
    floor(20);  // x and z from -10 to 10
    NavMeshAgent& a = agent("Walker", {0, 0, 0});
    w.frames(1);
    // Sends the agent to the same unreachable point in 30 frames running, as a script updating its
    // target would. Each call succeeds, but the log line must come only once.
    for (int i = 0; i < 30; ++i) {
        EXPECT_TRUE(a.setDestination({0, 0, 40}));
        w.frames(1);
    }
    w.frames(60 * 8);
    const Vec3 p = a.transform().position();
    // The floor ends at z = 10 and the mesh stops about one agent radius before that, so the agent
    // halts between the two bounds.
    EXPECT_GT(p.z, 9.0f - a.radius);
    EXPECT_LT(p.z, 10.0f);
    EXPECT_EQ(linesContaining("is off the navigation mesh"), 1);
    // Measured to the nearest point it can reach; the 30 m from the floor's edge to the requested
    // point are not counted.
    EXPECT_LT(a.remainingDistance(), 0.1f);
    // Back on the mesh and off again: a new line.
    a.setDestination({0, 0, 0});
    // The valid destination just before this one re-arms the message. Without it the second bad
    // destination would stay silent.
    a.setDestination({0, 0, -40});
    EXPECT_EQ(linesContaining("is off the navigation mesh"), 2);
}

TEST_F(NavTest, AgentsOfOneMeshKeepClearOfEachOther) {
    box("Corridor", {0, -0.5f, 0}, {4, 1, 30});
    NavMeshAgent& a = agent("A", {0, 0, -12});
    // The agents walk towards each other down a corridor 4 m wide, with their lines only 0.1 m
    // apart, so they have to give way to get past.
    NavMeshAgent& b = agent("B", {0.1f, 0, 12});
    w.frames(1);
    a.setDestination({0, 0, 12});
    b.setDestination({0, 0, -12});
    float closest = 1e9f;
    for (int i = 0; i < 60 * 15; ++i) {
        w.frames(1);
        closest = std::min(closest, horizontal(a.transform().position(), b.transform().position()));
    }
    // Touching agents are a.radius + b.radius apart; a fifth of that is allowed as overlap while
    // they squeeze by.
    EXPECT_GT(closest, (a.radius + b.radius) * 0.8f);
    EXPECT_LT(horizontal(a.transform().position(), {0, 0, 12}), 1.0f);
    EXPECT_LT(horizontal(b.transform().position(), {0, 0, -12}), 1.0f);
}

TEST_F(NavTest, SceneSettingsShapeTheMesh) {
    floor(20);
    auto* s = w->createObject("Settings").addComponent<NavMeshSettings>();
    for (float radius : {0.5f, 2.0f}) {
        s->agentRadius = radius;
        // The changed settings are put into effect by an explicit bake, here and in the slope loop
        // below.
        Navigation::of(*w).bake();
        // Asks just inside the floor's edge at z = 10. A radius of 0.5 must give a z between 8.7
        // and 9.55, a radius of 2 one between 7.2 and 8.05.
        auto p = Navigation::of(*w).nearestPoint({0, 0, 9.99f}, 5);
        ASSERT_TRUE(p);
        EXPECT_LE(p->z, 10 - radius + 0.05f) << "the edge keeps the agent's radius free";
        EXPECT_GE(p->z, 10 - radius - 0.8f);
    }
    // A ramp steeper than the slope allowed is not walked.
    GameObject& ramp = w->createObject("Ramp");
    ramp.transform().setPosition({0, 1.5f, 0});
    ramp.transform().setLocalScale({6, 3, 4});  // rises 3 m over 4 m: about 37 degrees
    ramp.addComponent<MeshCollider>()->setShape(ShapeKind::Wedge);
    // The loop above left the radius at 2, which would take 2 m off each side of the 6 m wide
    // ramp.
    s->agentRadius = 0.5f;
    for (float slope : {30.0f, 45.0f}) {
        s->agentSlope = slope;
        Navigation::of(*w).bake();
        // The search starts at the middle of the ramp's slope, 1.5 m above the floor. With a reach
        // of 0.6 it cannot find the floor instead, so a result means that the ramp itself is
        // walkable: none at 30 degrees, one at 45.
        EXPECT_EQ(Navigation::of(*w).nearestPoint({0, 1.5f, 0}, 0.6f).has_value(), slope > 37) << slope;
    }
}

TEST_F(NavTest, AgentOffTheMeshAtStartStaysPutAndSaysSo) {
    floor(20);
    NavMeshAgent& a = agent("Flyer", {0, 30, 0});
    w.frames(2);
    EXPECT_FALSE(a.isOnNavMesh());
    a.setDestination({5, 0, 5});
    w.frames(10);
    // The agent is not pulled down to the mesh 30 m below; only the warp that follows puts it
    // there.
    EXPECT_EQ(a.transform().position(), Vec3(0, 30, 0));
    EXPECT_EQ(linesContaining("is not on the navigation mesh"), 1);
    EXPECT_TRUE(a.warp({0, 0, 0}));
    EXPECT_TRUE(a.isOnNavMesh());
}

TEST_F(NavTest, MeshGoesWithItsSceneAndTheDebugViewDrawsIt) {
    floor(20);
    NavMeshAgent& a = agent("Walker", {0, 0, 0});
    w.frames(1);
    Navigation& nav = Navigation::of(*w);
    ASSERT_TRUE(nav.hasMesh());
    nav.setDebugViewShown(true);
    w.frames(1);
    GameObject* view = w->find("NavigationMeshView");
    ASSERT_TRUE(view);
    // The view holds one component for each polygon of the mesh.
    EXPECT_EQ(static_cast<int>(view->components().size()), nav.polygonCount());
    nav.setDebugViewShown(false);
    w.frames(2);
    EXPECT_FALSE(w->find("NavigationMeshView"));
    (void)a;
    // `nav` stays usable after this: the module belongs to the world, and only its mesh goes with
    // the scene.
    w->unloadScene(w->activeScene());
    w.frames(1);
    EXPECT_FALSE(nav.hasMesh());
}

} // namespace
} // namespace rr::test
