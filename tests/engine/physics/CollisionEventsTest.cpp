// Collision events: both sides, compound bodies, what a Collision reports, and layers.
#include "tests/engine/physics/PhysicsFixture.h"

namespace rr::test {
namespace {

// Bodies are dropped, teleported or moved between layers, and the events of the steps that follow
// are checked. Each test calls `listen` before stepping: the log then writes "<event>
// <receiver><-<other>" into the shared `lines` and keeps the Collision in its own `collisions`.
// Tests count exact strings in `lines` and read details from the stored Collisions.
class CollisionTest : public PhysicsTest {};

TEST_F(CollisionTest, LandingReportsToBothSidesAndLiftingOffEndsIt) {
    EventLog& ground = listen(floor().gameObject());
    Rigidbody& crate = box("crate", {0, 3, 0});
    EventLog& crateLog = listen(crate.gameObject());
    // The crate's bottom starts at 2.5 m and needs about 0.71 s, or 43 steps, to land. The other
    // 17 or so leave room for more than 10 stay events.
    steps(60);
    // Asserted, because `front()` below needs a recorded collision in both logs.
    ASSERT_EQ(count(lines, "collisionEnter crate<-floor"), 1);
    ASSERT_EQ(count(lines, "collisionEnter floor<-crate"), 1);
    EXPECT_GT(count(lines, "collisionStay crate<-floor"), 10);

    // A reference into the log's vector: read it before more steps add collisions, which may move
    // the elements.
    const Collision& fromFloor = crateLog.collisions.front();
    // The floor has a collider but no Rigidbody.
    EXPECT_EQ(fromFloor.rigidbody, nullptr);
    EXPECT_EQ(fromFloor.collider, ground.gameObject().getComponent<BoxCollider>());
    EXPECT_GT(fromFloor.impulse.y, 0) << "the floor pushes the crate up";
    ASSERT_FALSE(fromFloor.contacts.empty());
    for (const ContactPoint& p : fromFloor.contacts) {
        EXPECT_NEAR(p.normal.y, 1, 1e-3f);
        EXPECT_NEAR(p.point.y, 0, 0.06f);  // within a step's fall of the floor
    }
    // Falling 2.5 m gives about 7 m/s; seen from the crate the floor comes up at it.
    EXPECT_NEAR(fromFloor.relativeVelocity.y, 7.0f, 0.3f);
    const Collision& fromCrate = ground.collisions.front();
    EXPECT_EQ(fromCrate.rigidbody, &crate);
    EXPECT_NEAR(fromCrate.relativeVelocity.y, -7.0f, 0.3f);
    EXPECT_LT(fromCrate.impulse.y, 0);

    crate.transform().setPosition({0, 5, 0});
    // The crate's bottom is now at 4.5, clear of the floor, so one step is enough to end the
    // contact on both sides.
    steps(1);
    EXPECT_EQ(count(lines, "collisionExit crate<-floor"), 1);
    EXPECT_EQ(count(lines, "collisionExit floor<-crate"), 1);
}

TEST_F(CollisionTest, ACompoundChildReportsToItsObjectAndTheBodys) {
    floor();
    listen(*w->find("floor"));
    GameObject& body = object("body", {0, 3, 0});
    // The body has no collider of its own; only the foot, 1 m below it, can touch the floor.
    body.addComponent<Rigidbody>();
    GameObject& foot = object("foot", {0, 0, 0}, &body.transform());
    foot.transform().setLocalPosition({0, -1, 0});
    auto* footCollider = foot.addComponent<SphereCollider>();
    listen(body);
    EventLog& footLog = listen(foot);
    steps(60);
    EXPECT_EQ(count(lines, "collisionEnter foot<-floor"), 1);
    // The same contact also reaches the object that holds the Rigidbody.
    EXPECT_EQ(count(lines, "collisionEnter body<-floor"), 1);
    EXPECT_EQ(count(lines, "collisionEnter floor<-foot"), 1);
    ASSERT_FALSE(footLog.collisions.empty());
    EXPECT_NEAR(foot.transform().position().y, 0.5f, 0.02f);
    // The floor sees which collider of the body touched it.
    const auto& seenByFloor = w->find("floor")->getComponent<EventLog>()->collisions.front();
    EXPECT_EQ(seenByFloor.collider, footCollider);
    EXPECT_EQ(seenByFloor.gameObject, &foot);
}

TEST_F(CollisionTest, IgnoredLayerPairsPassThroughEachOther) {
    floor();
    Rigidbody& low = box("low", {0, 0.5f, 0}, {2, 1, 2});
    Rigidbody& high = box("high", {0, 3, 0});
    low.gameObject().setLayer(8);
    high.gameObject().setLayer(9);
    listen(high.gameObject());
    physics.ignoreLayerCollision(8, 9);
    // Asked in the reverse order, to show that the pair is symmetric.
    EXPECT_FALSE(physics.layersCollide(9, 8));
    EXPECT_TRUE(physics.layersCollide(8, 8));
    steps(90);
    // Had they collided, `high` would rest on `low`'s top at y = 1, with its centre at 1.5.
    EXPECT_NEAR(high.transform().position().y, 0.5f, 0.03f) << "fell through low onto the floor";
    EXPECT_EQ(count(lines, "collisionEnter high<-low"), 0);
    EXPECT_EQ(count(lines, "collisionEnter high<-floor"), 1);

    // Allowed again, the pair meets again: the two overlap now and get pushed apart.
    physics.ignoreLayerCollision(8, 9, false);
    steps(2);
    EXPECT_EQ(count(lines, "collisionEnter high<-low"), 1);
}

TEST_F(CollisionTest, ALayerChangeTakesEffectOnTheNextStep) {
    floor();
    physics.ignoreLayerCollision(0, 5);
    Rigidbody& crate = box("crate", {0, 2, 0});
    // The crate is simulated for one step in its first layer, so the change below meets a body
    // already in the world.
    steps(1);
    crate.gameObject().setLayer(5);
    steps(60);
    // Free fall takes it to about y = -3; landing would have left it at 0.5.
    EXPECT_LT(crate.transform().position().y, -1) << "layer 5 ignores the floor's layer 0";
}

} // namespace
} // namespace rr::test
