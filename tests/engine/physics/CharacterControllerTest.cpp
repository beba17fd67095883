// The character controller: grounding, sliding along walls, steps and slopes, hit reports, and
// what every move (a zero one too) reports touching where it starts.
#include "engine/physics/CharacterController.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <algorithm>
#include <cmath>

namespace rr::test {
namespace {

// Drives capsule controllers over simple ground by calling move directly, then checks the flags,
// the reported hits and where the capsule ends up. Flags and hits describe the latest move only,
// so a test that needs them reads them before moving again. One fixture uses the controller's
// default shape beside a wall, the other a slimmer walker with set step and slope limits. Both
// start just above the floor, and a downward part in each walking move keeps the capsule on the
// ground.
class ControllerTest : public PhysicsTest {
protected:
    ControllerTest() {
        floor();
        // A wall whose face is at x = 2.
        wall("wall", {2.5f, 1, 0}, {1, 2, 20});
        GameObject& o = object("walker", {0, 1.01f, 0});
        cc = o.addComponent<CharacterController>();  // capsule 1 wide, 2 high, centred
    }
    // The origin is the capsule's centre, so the feet are half its height of 2 below; the start at
    // y = 1.01 leaves a gap of 0.01.
    Vec3 feet() const { return cc->transform().position() - Vec3(0, 1, 0); }
    CharacterController* cc;
};

TEST_F(ControllerTest, GravityLandsItOnTheFloor) {
    EXPECT_FALSE(cc->isGrounded());
    // Asks for 0.5 down with only 0.01 free: the floor cuts the move short and is reported once.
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
    // Ten moves ask for 5 m along x and z. The wall's face at x = 2 stops the centre one radius
    // short, at 1.5, while z gets its full 5.
    for (int i = 0; i < 10; ++i) cc->move({0.5f, -0.1f, 0.5f});
    const Vec3 p = cc->transform().position();
    EXPECT_NEAR(p.x, 1.5f, 0.02f) << "stops at the wall, one radius off";
    EXPECT_NEAR(p.z, 5, 0.05f) << "the blocked part of the move slides on";
    // Tested as a bit, because the floor is touched in the same move and sets its own flag.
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
    // The low ledge covers z from 2 to 4, so ten moves of 0.3 end at z = 3, on top of it. The high
    // one has its face at z = 2 too and stops the centre at 1.5.
    wall("low", {0, 0.1f, 3}, {2, 0.2f, 2});
    wall("high", {-5, 0.3f, 3}, {2, 0.6f, 2});
    cc->move({0, -0.1f, 0});
    for (int i = 0; i < 10; ++i) cc->move({0, -0.1f, 0.3f});
    EXPECT_NEAR(feet().y, 0.2f, 0.01f) << "climbed the 0.2 step";
    EXPECT_NEAR(cc->transform().position().z, 3, 0.01f);

    // Placing the transform moves the controller as well; the next move starts from there.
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
    // Twenty moves of 0.2 reach at most z = 11, 3 m up a wedge that starts at z = 8. At 1 in 4
    // that is a height of 0.75, so 0.5 shows a real climb.
    for (int i = 0; i < 20; ++i) cc->move({0, -0.2f, 0.2f});
    EXPECT_GT(feet().y, 0.5f) << "walked up the wedge";
    EXPECT_TRUE(cc->isGrounded());

    GameObject& steep = object("steep", {-10, 1, 10});
    steep.transform().setLocalScale({4, 2, 1});  // rises 2 in 1
    steep.addComponent<MeshCollider>()->setShape(ShapeKind::Wedge);
    cc->transform().setPosition({-10, 1.01f, 7});
    for (int i = 0; i < 20; ++i) cc->move({0, -0.2f, 0.2f});
    // The wedge rises 2 m in all. The bound leaves room for the round lower cap to ride up a
    // little at the foot, but not for a climb.
    EXPECT_LT(feet().y, 0.35f) << "held at the foot of the steep wedge";
}

// A walker sized like the on-foot characters, moved frame by frame at walking or running pace
// with the small downward push a walker keeps while it stands.
class WalkerTest : public PhysicsTest {
protected:
    // kStick is 4 m/s spread over 60 moves a second, about 0.067 m for each move.
    static constexpr float kRadius = 0.35f, kHalf = 0.9f, kStepOffset = 0.4f, kStick = 4.0f / 60;
    WalkerTest() {
        floor();
        cc = object("walker", {0, kHalf + 0.01f, 0}).addComponent<CharacterController>();
        cc->setRadius(kRadius);
        cc->setHeight(2 * kHalf);
        cc->setStepOffset(kStepOffset);
        cc->setSlopeLimit(45);
        // Settles the walker through its 0.01 gap, so a test starts with it on the floor.
        cc->move({0, -kStick, 0});
    }
    Vec3 feet() const { return cc->transform().position() - Vec3(0, kHalf, 0); }
    // The pace is in metres per second, at 60 moves a second: 2.2 gives about 0.037 m for each
    // move.
    void walk(int frames, float pace) {
        for (int i = 0; i < frames; ++i) cc->move({0, -kStick, pace / 60});
    }
    CharacterController* cc;
};

TEST_F(WalkerTest, ClimbsStepsUpToItsStepOffsetOnly) {
    struct Case {
        float height;
        float pace;  // m/s
        bool climbs;
    };
    // The heights lie close around the step offset of 0.4, with 0.38 climbed and 0.42 refused, and
    // the faster pace must not change the outcome.
    const Case cases[] = {{0.1f, 2.2f, true},   {0.25f, 2.2f, true},  {0.38f, 2.2f, true}, {0.38f, 5.5f, true},
                          {0.42f, 2.2f, false}, {0.42f, 5.5f, false}, {0.6f, 2.2f, false}};
    // Steps stay in the world after their case, so each case gets a lane of its own, 5 m further
    // on; a step is 3 m wide and does not reach into the next lane.
    float x = -40;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "a " << c.height << " m step at " << c.pace << " m/s");
        wall("step", {x, c.height / 2, 7}, {3, c.height, 10});  // its face at z = 2
        cc->transform().setPosition({x, kHalf + 0.005f, 0});
        // 90 moves cover 3.3 m at 2.2 m/s and 8.25 m at 5.5 m/s: past the face at z = 2, but short
        // of the step's far end at z = 12.
        walk(90, c.pace);
        const Vec3 p = cc->transform().position();
        EXPECT_TRUE(cc->isGrounded());
        EXPECT_NEAR(p.x, x, 1e-3f) << "walked straight";
        if (c.climbs) {
            EXPECT_NEAR(feet().y, c.height, 0.01f) << "stands on top";
            EXPECT_GT(p.z, 2 + kRadius) << "and walked on";
        } else {
            EXPECT_NEAR(feet().y, 0, 0.01f) << "a step too high is a wall";
            // One radius before the face, at z = 1.65.
            EXPECT_NEAR(p.z, 2 - kRadius, 0.05f) << "stopped at its face";
            EXPECT_TRUE(cc->collisionFlags() & kCollidedSides);
        }
        x += 5;
    }
}

TEST_F(WalkerTest, WalksUpSlopesUpToItsSlopeLimitOnly) {
    const struct {
        float degrees;
        bool climbs;
    } cases[] = {{10, true}, {25, true}, {40, true}, {50, false}, {60, false}, {75, false}};
    float x = -40;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "a " << c.degrees << "° slope");
        // The height that gives the wanted angle over a run of 6 m, for example about 5 m at 40
        // degrees.
        const float rise = 6 * std::tan(glm::radians(c.degrees));
        GameObject& ramp = object("ramp", {x, rise / 2, 5});  // from z = 2 up to z = 8
        ramp.transform().setLocalScale({3, rise, 6});
        ramp.addComponent<MeshCollider>()->setShape(ShapeKind::Wedge);
        cc->transform().setPosition({x, kHalf + 0.005f, 0});
        walk(200, 2.2f);
        const Vec3 p = cc->transform().position();
        if (c.climbs) {
            // 200 moves reach at most z = 7.33, 5.33 m beyond the foot. On the 10 degree ramp that
            // is about 0.94 m up, so the bound fits the shallowest case.
            EXPECT_GT(feet().y, 0.9f) << "walked up";
            EXPECT_TRUE(cc->isGrounded());
        } else {
            EXPECT_LT(feet().y, 0.01f) << "held at the foot";
            // The capsule's axis never gets past the foot of the ramp at z = 2.
            EXPECT_LT(p.z, 2);
        }
        x += 5;
    }
}

TEST_F(WalkerTest, StandsStillOnAStepsEdge) {
    const float top = 0.3f;
    wall("step", {0, top / 2, 4}, {40, top, 4});  // its edge at z = 2, y = 0.3
    // How far the capsule's axis stands in from the edge; negative is out over the drop.
    for (float in : {0.2f, 0.0f, -0.15f, -0.3f}) {
        SCOPED_TRACE(testing::Message() << "the axis " << in << " m in from the edge");
        cc->transform().setPosition({0, top + kHalf + 0.01f, 2 + in});
        // Lets the capsule come to rest before its position is taken as the reference for the 60
        // moves after.
        for (int i = 0; i < 5; ++i) cc->move({0, -kStick, 0});
        const Vec3 rest = cc->transform().position();
        for (int i = 0; i < 60; ++i) {
            cc->move({0, -kStick, 0});
            // Standing still is checked after every move, since a slow slide or a flicker of the
            // grounded state would not show in the last frame alone.
            ASSERT_TRUE(cc->isGrounded()) << "frame " << i;
            ASSERT_NEAR(glm::distance(cc->transform().position(), rest), 0, 1e-4f) << "frame " << i;
        }
        const Vec3 bottom = rest - Vec3(0, kHalf - kRadius, 0);  // the lower cap's centre
        const float out = std::max(0.0f, -in);
        // With the axis beyond the edge, the round cap rests on it and sinks as it moves out. For
        // 0.15 out, the cap's centre is sqrt(0.35² - 0.15²) = 0.316 above the edge, so the feet
        // are at 0.3 - 0.35 + 0.316 = 0.266. With the axis over the step, `out` is 0 and the feet
        // are at the top.
        EXPECT_NEAR(feet().y, top - kRadius + std::sqrt(kRadius * kRadius - out * out), 0.01f) << "rests on it";
        // A box's edge is rounded by its collision margin, a few millimetres.
        EXPECT_GE(glm::distance(Vec2(bottom.y, bottom.z), Vec2(top, 2)), kRadius - 0.01f) << "not sunk into the edge";
    }
}

TEST_F(ControllerTest, MetTriggersReportEnter) {
    BoxCollider& zone = wall("zone", {0, 1, 3}, {2, 2, 1});
    zone.setIsTrigger(true);
    listen(zone.gameObject());
    cc->move({0, -0.1f, 0});
    for (int i = 0; i < 10; ++i) {
        cc->move({0, -0.1f, 0.3f});
        // A physics step follows each move, so the trigger is looked at along the way and not just
        // at the end. The walker finishes inside the zone, and staying there must not report it
        // again.
        steps(1);
    }
    EXPECT_EQ(count(lines, "triggerEnter zone<-walker"), 1);
    EXPECT_NEAR(cc->transform().position().z, 3, 0.01f) << "a trigger does not block";
}

// What a move touches, a zero one included: it starts by pushing the capsule out of what it
// penetrates and reporting each collider it touches there once.
struct TouchCase {
    const char* what;
    Vec3 start;
    bool land;            // dropped onto the floor first
    Vec3 move;            // made twice: the second starts against whatever the first met
    struct Hit {
        std::string name;
        Vec3 normal;
        float surface;  // where the touched face lies along its normal: dot(point, normal)
    };
    std::vector<Hit> hits;
    // Expected from both moves, the first and its repeat.
    int flags;
    Vec3 end;  // after the second move
};

TEST_F(ControllerTest, EveryMoveReportsWhatItTouchesWhereItStarts) {
    // Hangs in the air, clear of the floor and the wall, so the cases near it touch nothing else.
    wall("crate", {-5, 5, -5}, {1, 1, 1});
    // In the first case x = -5.2 is nearest to the crate's face at -5.5, so the capsule is pushed
    // out along -x by its radius, to -6.0. The dot product of that face with its normal is 5.5.
    // Resting places keep a gap of 0.005, hence 1.005 on the floor and 1.495 at the wall. The jump
    // starts on the floor but reports nothing, as it moves away from it.
    const TouchCase cases[] = {
        {"a zero move inside a box", {-5.2f, 5, -5}, false, {0, 0, 0}, {{"crate", {-1, 0, 0}, 5.5f}}, kCollidedSides,
         {-6.0f, 5, -5}},
        {"a zero move standing on the ground", {0, 1.01f, 0}, true, {0, 0, 0}, {{"floor", {0, 1, 0}, 0}}, kCollidedBelow,
         {0, 1.005f, 0}},
        {"a zero move in free space", {-5, 10, -5}, false, {0, 0, 0}, {}, kCollidedNone, {-5, 10, -5}},
        {"a move into a wall", {1.2f, 1.01f, 0}, true, {1, 0, 0}, {{"floor", {0, 1, 0}, 0}, {"wall", {-1, 0, 0}, -2}},
         kCollidedBelow | kCollidedSides, {1.495f, 1.005f, 0}},
        {"a jump off the ground", {0, 1.01f, 0}, true, {0, 0.3f, 0}, {}, kCollidedNone, {0, 1.605f, 0}},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.what);
        cc->transform().setPosition(c.start);
        if (c.land) cc->move({0, -0.5f, 0});
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i == 0 ? "first move" : "second move");
            const int flags = cc->move(c.move);
            EXPECT_EQ(flags, c.flags);
            EXPECT_EQ(cc->collisionFlags(), c.flags);
            const Vec3 p = cc->transform().position();
            // The first move may stop elsewhere: the jump is only halfway to its end after it.
            if (i == 1) {
                EXPECT_NEAR(glm::distance(p, c.end), 0, 0.02f) << p.x << " " << p.y << " " << p.z;
            }
            // An exact count, so a collider reported twice in one move fails as well; it also
            // stops the test before hits are looked up in a list of the wrong size.
            ASSERT_EQ(cc->lastHits().size(), c.hits.size());
            for (const TouchCase::Hit& e : c.hits) {
                const auto& hits = cc->lastHits();
                // Looks hits up by name, so the order in which they are reported does not matter.
                const auto h = std::find_if(hits.begin(), hits.end(), [&](const ControllerColliderHit& x) {
                    return x.collider && x.collider->gameObject().name() == e.name;
                });
                ASSERT_NE(h, hits.end()) << e.name;
                EXPECT_NEAR(glm::distance(h->normal, e.normal), 0, 0.01f) << e.name;
                EXPECT_NEAR(glm::dot(h->point, e.normal), e.surface, 0.01f) << e.name << ": the point is on its face";
            }
        }
        const Vec3 rest = cc->transform().position();
        // One more zero move must leave the capsule in place. If it still shifted, the moves
        // before had left it inside something.
        cc->move({0, 0, 0});
        EXPECT_NEAR(glm::distance(cc->transform().position(), rest), 0, 1e-4f) << "left nothing to push out of";
    }
}

} // namespace
} // namespace rr::test
