// Vehicles that drive waypoint loops and agents that chase a target, on a baked mesh.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PrimitiveColliders.h"
#include "game/behaviours/DummyAgent.h"
#include "game/behaviours/SampleNavigation.h"
#include "tests/support/TestWorld.h"

namespace rr::test {
namespace {

// Checks that waypoint-driving vehicles and target-chasing agents move as expected when a world is
// stepped frame by frame. The constructor lays a floor, and the loop tests then build waypoints
// and a car on it, step the frames and read back the waypoint index and position. GoogleTest
// builds a new fixture for each test, so objects and log lines don't carry over. Two tests make
// worlds of their own, without that floor.
class NavBehaviourTest : public testing::Test {
protected:
    NavBehaviourTest() {
        GameObject& floor = w->createObject("Floor");
        // The box is 1 high, so its centre at -0.5 puts the top face at y = 0, the height of the
        // waypoints and cars.
        floor.transform().setPosition({0, -0.5f, 0});
        floor.addComponent<BoxCollider>()->setSize({120, 1, 120});
    }
    // Five waypoints on a circle of 40 m, in order round it.
    Transform& loop() {
        Transform& parent = w->createObject("Waypoints").transform();
        for (int i = 0; i < 5; ++i) {
            // Steps of 72 degrees close the circle: point 0 is at (0, 0, 40), point 1 near (38, 0,
            // 12.4), and neighbours are about 47 m apart.
            const float a = glm::radians(72.0f * i);
            w->createObject("Point" + std::to_string(i), &parent).transform().setPosition({40 * std::sin(a), 0, 40 * std::cos(a)});
        }
        return parent;
    }
    SampleNavigation& vehicle(Transform& points, int startingPoint) {
        // Fields are set before awake, as a scene load sets them.
        w->beginBatch();
        GameObject& car = w->createObject("Car");
        car.transform().setPosition({0, 0, 0});
        auto* agent = car.addComponent<NavMeshAgent>();
        agent->speed = 12;
        agent->acceleration = 20;
        auto* nav = car.addComponent<SampleNavigation>();
        nav->startingPoint = startingPoint;
        nav->pointsParent = Ref<Transform>(&points);
        w->endBatch();
        return *nav;
    }
    TestWorld w;
};

TEST_F(NavBehaviourTest, SampleNavigationDrivesTheLoopFromItsStartingPoint) {
    Transform& points = loop();
    SampleNavigation& nav = vehicle(points, 3);
    NavMeshAgent& agent = *nav.gameObject().getComponent<NavMeshAgent>();
    std::vector<int> visited{};
    // Seven entries need six arrivals, roughly 275 m or 23 s at 12 m/s; the 3600 frames only stop
    // a stuck car from looping forever.
    for (int frame = 0; frame < 60 * 60 && visited.size() < 7; ++frame) {
        w.frames(1);
        if (visited.empty() || visited.back() != nav.currentWaypoint()) {
            if (!visited.empty()) {
                // It moved on only once near the waypoint it had been driving to.
                const Vec3 last = points.child(visited.back())->position();
                // The switch happens under 10 m; the extra 0.5 m covers the 0.2 m a frame that the
                // car drives at full speed.
                EXPECT_LT(glm::length(agent.transform().position() - last), 10.5f);
                // Started in the first frame: the checks come 2 s after it and then every second.
                EXPECT_EQ((std::lround(w->time().time * 60) - 1) % 60, 0) << "on the once-a-second check";
            }
            visited.push_back(nav.currentWaypoint());
        }
    }
    // startingPoint counts from one, so 3 begins at index 2; after index 4 the loop wraps to 0.
    EXPECT_EQ(visited, (std::vector<int>{2, 3, 4, 0, 1, 2, 3}));
    EXPECT_FALSE(w.log.contains("Dont use Zero for Starting Point"));
}

TEST_F(NavBehaviourTest, StartingPointOutsideTheLoopStartsFromTheFirstWaypoint) {
    struct Case {
        int startingPoint;
        bool logged;
    };
    for (const Case& c : {Case{0, true}, Case{-2, true}, Case{9, false}}) {
        // A new world for each case keeps the message logged by one case from satisfying the next.
        TestWorld tw;
        Transform& points = tw->createObject("Waypoints").transform();
        tw->createObject("A", &points).transform().setPosition({5, 0, 0});
        tw->createObject("B", &points).transform().setPosition({-5, 0, 0});
        tw->beginBatch();
        GameObject& car = tw->createObject("Car");
        car.addComponent<NavMeshAgent>();
        auto* nav = car.addComponent<SampleNavigation>();
        nav->startingPoint = c.startingPoint;
        nav->pointsParent = Ref<Transform>(&points);
        tw->endBatch();
        // Two frames let the start run but end long before the first distance check at 2 s, so the
        // index read is purely the starting choice.
        tw.frames(2);
        EXPECT_EQ(nav->currentWaypoint(), 0) << c.startingPoint;
        EXPECT_EQ(tw.log.contains("Dont use Zero for Starting Point"), c.logged) << c.startingPoint;
    }
}

TEST_F(NavBehaviourTest, SampleNavigationOnASceneWithoutSurfaceStaysPut) {
    TestWorld tw;
    Transform& points = tw->createObject("Waypoints").transform();
    // The first point, (0, 0, 5), is only about 4.1 m from the car at (1, 0, 1), so a
    // straight-line distance would already count as arrived.
    for (int i = 0; i < 3; ++i) tw->createObject("P", &points).transform().setPosition({10.0f * i, 0, 5});
    tw->beginBatch();
    GameObject& car = tw->createObject("Car");
    car.transform().setPosition({1, 0, 1});
    car.addComponent<NavMeshAgent>();
    auto* nav = car.addComponent<SampleNavigation>();
    nav->startingPoint = 1;
    nav->pointsParent = Ref<Transform>(&points);
    tw->endBatch();
    // Ten seconds span several of the once-a-second checks, so an unwanted advance would show.
    tw.frames(600);
    EXPECT_EQ(car.transform().position(), Vec3(1, 0, 1));
    EXPECT_EQ(nav->currentWaypoint(), 0) << "an unknown distance is never under 10";
}

TEST_F(NavBehaviourTest, DummyAgentChasesItsTarget) {
    GameObject& target = w->createObject("Target");
    target.transform().setPosition({20, 0, 0});
    GameObject& chaser = w->createObject("Chaser");
    auto* dummy = chaser.addComponent<DummyAgent>();
    // Added after DummyAgent and outside a batch, as is the target below, so the behaviour has to
    // cope with both arriving late.
    auto* agent = chaser.addComponent<NavMeshAgent>();
    agent->speed = 8;
    dummy->target = Ref<Transform>(&target.transform());
    // 20 m at 8 m/s takes 2.5 s; the rest allows for speeding up and braking.
    w.frames(60 * 5);
    EXPECT_LT(glm::length(chaser.transform().position() - Vec3(20, 0, 0)), 0.5f);
    // Only the target moves and nothing is reassigned, so the chaser must keep following its
    // current position.
    target.transform().setPosition({20, 0, 30});
    w.frames(60 * 6);
    EXPECT_LT(glm::length(chaser.transform().position() - Vec3(20, 0, 30)), 0.5f);
    // A target that goes away leaves the agent where it is.
    w->destroy(target);
    w.frames(10);
}

} // namespace
} // namespace rr::test
