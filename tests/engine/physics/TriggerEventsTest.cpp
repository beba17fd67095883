// Trigger events: order and counts, and exactly one Exit however a visitor leaves.
#include "tests/engine/physics/PhysicsFixture.h"

namespace rr::test {
namespace {

// A static trigger box at the origin and a kinematic ball that the test moves in and out.
class TriggerTest : public PhysicsTest {
protected:
    TriggerTest() {
        GameObject& t = object("zone", {0, 0, 0});
        auto* c = t.addComponent<BoxCollider>();
        c->setSize({2, 2, 2});
        c->setIsTrigger(true);
        listen(t);
        GameObject& b = object("ball", {10, 0, 0});
        b.addComponent<SphereCollider>();
        b.addComponent<Rigidbody>()->setIsKinematic(true);
        listen(b);
        ball = &b;
    }
    void putBall(const Vec3& p) { ball->transform().setPosition(p); }

    GameObject* ball;
};

TEST_F(TriggerTest, EnterStayExitInOrderOnBothSides) {
    steps(3);
    putBall({0, 0, 0});
    steps(4);
    putBall({10, 0, 0});
    steps(3);
    const std::vector<std::string> expected = {
        "triggerEnter zone<-ball", "triggerEnter ball<-zone",  // first step inside
        "triggerStay zone<-ball",  "triggerStay ball<-zone",  "triggerStay zone<-ball", "triggerStay ball<-zone",
        "triggerStay zone<-ball",  "triggerStay ball<-zone",  "triggerExit zone<-ball", "triggerExit ball<-zone",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(TriggerTest, StaticCollidersNeverTriggerEachOther) {
    wall("crate", {0.5f, 0, 0}, {1, 1, 1});
    steps(5);
    EXPECT_TRUE(lines.empty());
}

struct LeaveCase {
    const char* name;
    void (*leave)(World& w, GameObject& ball);
};

const LeaveCase kLeaveCases[] = {
    {"Destroyed", [](World& w, GameObject& ball) { w.destroy(ball); }},
    {"Deactivated", [](World&, GameObject& ball) { ball.setActive(false); }},
    {"ColliderDisabled", [](World&, GameObject& ball) { ball.getComponent<SphereCollider>()->setEnabled(false); }},
    {"ColliderDestroyed", [](World& w, GameObject& ball) { w.destroy(*ball.getComponent<SphereCollider>()); }},
    {"ParentDeactivated",
     [](World& w, GameObject& ball) {
         GameObject& parent = w.createObject("parent");
         ball.transform().setParent(&parent.transform());
         parent.setActive(false);
     }},
};

class LeaveTest : public TriggerTest, public testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, ExactlyOneExit) {
    putBall({0, 0, 0});
    steps(3);
    GetParam().leave(*w, *ball);
    steps(5);
    EXPECT_EQ(count(lines, "triggerEnter zone<-ball"), 1);
    EXPECT_EQ(count(lines, "triggerExit zone<-ball"), 1);
    // Nothing more after the exit.
    EXPECT_EQ(lines.back().rfind("triggerExit", 0), 0u) << lines.back();
}

INSTANTIATE_TEST_SUITE_P(Ways, LeaveTest, testing::ValuesIn(kLeaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, ComingBackAfterAnExitEntersAgain) {
    putBall({0, 0, 0});
    steps(2);
    ball->setActive(false);
    steps(2);
    ball->setActive(true);
    steps(2);
    EXPECT_EQ(count(lines, "triggerEnter zone<-ball"), 2);
    EXPECT_EQ(count(lines, "triggerExit zone<-ball"), 1);
}

// Destroys whatever enters, from inside the handler.
class Crusher : public Behaviour {
public:
    void onTriggerEnter(Collider& other) override { world().destroy(other.gameObject()); }
};

TEST_F(TriggerTest, HandlerMayDestroyTheVisitor) {
    w->find("zone")->addComponent<Crusher>();
    putBall({0, 0, 0});
    steps(5);
    EXPECT_EQ(w->find("ball"), nullptr);
    EXPECT_EQ(count(lines, "triggerEnter zone<-ball"), 1);
    EXPECT_EQ(count(lines, "triggerExit zone<-ball"), 1);
    EXPECT_EQ(count(lines, "triggerStay zone<-ball"), 0);
}

// Deactivates the visitor at once, while the step's other events are still being delivered.
class Banisher : public Behaviour {
public:
    void onTriggerEnter(Collider& other) override { other.gameObject().setActive(false); }
};

TEST_F(TriggerTest, HandlerMayDeactivateTheVisitorMidDelivery) {
    w->find("zone")->addComponent<Banisher>();
    putBall({0, 0, 0});
    steps(3);
    // The ball's own Enter was still queued when it went inactive: it is not delivered.
    const std::vector<std::string> expected = {"triggerEnter zone<-ball", "triggerExit zone<-ball"};
    EXPECT_EQ(lines, expected);
}

TEST_F(TriggerTest, TriggerOnAMovingBodyFollowsIt) {
    // A dynamic body carrying a trigger child falls past a static marker box that only the
    // trigger reaches.
    GameObject& body = object("carrier", {5, 10, 0});
    body.addComponent<BoxCollider>();
    body.addComponent<Rigidbody>();
    GameObject& sensor = object("sensor", {0, 0, 0}, &body.transform());
    sensor.transform().setLocalPosition({0, 0, 0});
    auto* s = sensor.addComponent<SphereCollider>();
    s->setRadius(1);
    s->setIsTrigger(true);
    listen(sensor);
    listen(body);
    listen(wall("marker", {6.2f, 5, 0}, {0.5f, 0.5f, 0.5f}).gameObject());
    steps(90);
    EXPECT_EQ(count(lines, "triggerEnter sensor<-marker"), 1);
    EXPECT_EQ(count(lines, "triggerEnter carrier<-marker"), 1);  // the body's object hears its trigger
    EXPECT_EQ(count(lines, "triggerEnter marker<-sensor"), 1);
    EXPECT_EQ(count(lines, "triggerExit sensor<-marker"), 1);
}

} // namespace
} // namespace rr::test
