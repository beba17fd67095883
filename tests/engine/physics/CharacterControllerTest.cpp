// The character controller: grounding, sliding along walls, steps and slopes, hit reports.
#include "engine/physics/CharacterController.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace rr::test {
namespace {

class ControllerTest : public PhysicsTest {
protected:
    ControllerTest() {
        floor();
        // A wall whose face is at x = 2.
        wall("wall", {2.5f, 1, 0}, {1, 2, 20});
        GameObject& o = object("walker", {0, 1.01f, 0});
        cc = o.addComponent<CharacterController>();  // capsule 1 wide, 2 high, centred
    }
    Vec3 feet() const { return cc->transform().position() - Vec3(0, 1, 0); }
    CharacterController* cc;
};

TEST_F(ControllerTest, GravityLandsItOnTheFloor) {
    EXPECT_FALSE(cc->isGrounded());
    int flags = cc->move({0, -0.5f, 0});
    EXPECT_EQ(flags, kCollidedBelow);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(feet().y, 0, 0.01f);
    ASSERT_EQ(cc->lastHits().size(), 1u);
    EXPECT_EQ(cc->lastHits()[0].collider->gameObject().name(), "floor");
    EXPECT_NEAR(cc->lastHits()[0].normal.y, 1, 1e-3f);
}

TEST_F(ControllerTest, SlidesAlongAWallAndReportsIt) {
    cc->move({0, -0.1f, 0});
    for (int i = 0; i < 10; ++i) cc->move({0.5f, -0.1f, 0.5f});
    const Vec3 p = cc->transform().position();
    EXPECT_NEAR(p.x, 1.5f, 0.02f) << "stops at the wall, one radius off";
    EXPECT_NEAR(p.z, 5, 0.05f) << "the blocked part of the move slides on";
    EXPECT_TRUE(cc->collisionFlags() & kCollidedSides);
    EXPECT_TRUE(cc->isGrounded());
    bool sawWall = false;
    for (const auto& h : cc->lastHits())
        if (h.collider->gameObject().name() == "wall") {
            sawWall = true;
            EXPECT_NEAR(h.normal.x, -1, 1e-3f);
        }
    EXPECT_TRUE(sawWall);
}

TEST_F(ControllerTest, StepsOntoLowLedgesOnly) {
    wall("low", {0, 0.1f, 3}, {2, 0.2f, 2});
    wall("high", {-5, 0.3f, 3}, {2, 0.6f, 2});
    cc->move({0, -0.1f, 0});
    for (int i = 0; i < 10; ++i) cc->move({0, -0.1f, 0.3f});
    EXPECT_NEAR(feet().y, 0.2f, 0.01f) << "climbed the 0.2 step";
    EXPECT_NEAR(cc->transform().position().z, 3, 0.01f);

    cc->transform().setPosition({-5, 1.01f, 0});
    for (int i = 0; i < 10; ++i) cc->move({0, -0.1f, 0.3f});
    EXPECT_NEAR(feet().y, 0, 0.01f) << "a 0.6 ledge is a wall";
    EXPECT_NEAR(cc->transform().position().z, 1.5f, 0.02f);
    EXPECT_TRUE(cc->collisionFlags() & kCollidedSides);
}

TEST_F(ControllerTest, WalksGentleSlopesButNotSteepOnes) {
    GameObject& gentle = object("gentle", {0, 0.5f, 10});
    gentle.transform().setLocalScale({4, 1, 4});  // rises 1 in 4
    gentle.addComponent<MeshCollider>()->setShape(ShapeKind::Wedge);
    cc->transform().setPosition({0, 1.01f, 7});
    for (int i = 0; i < 20; ++i) cc->move({0, -0.2f, 0.2f});
    EXPECT_GT(feet().y, 0.5f) << "walked up the wedge";
    EXPECT_TRUE(cc->isGrounded());

    GameObject& steep = object("steep", {-10, 1, 10});
    steep.transform().setLocalScale({4, 2, 1});  // rises 2 in 1
    steep.addComponent<MeshCollider>()->setShape(ShapeKind::Wedge);
    cc->transform().setPosition({-10, 1.01f, 7});
    for (int i = 0; i < 20; ++i) cc->move({0, -0.2f, 0.2f});
    EXPECT_LT(feet().y, 0.35f) << "held at the foot of the steep wedge";
}

TEST_F(ControllerTest, MetTriggersReportEnter) {
    BoxCollider& zone = wall("zone", {0, 1, 3}, {2, 2, 1});
    zone.setIsTrigger(true);
    listen(zone.gameObject());
    cc->move({0, -0.1f, 0});
    for (int i = 0; i < 10; ++i) {
        cc->move({0, -0.1f, 0.3f});
        steps(1);
    }
    EXPECT_EQ(count(lines, "triggerEnter zone<-walker"), 1);
    EXPECT_NEAR(cc->transform().position().z, 3, 0.01f) << "a trigger does not block";
}

} // namespace
} // namespace rr::test
