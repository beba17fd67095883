// Ray tests: nearest and all hits, triggers, layer masks, single colliders, and the pointer.
#include "tests/engine/physics/PhysicsFixture.h"

namespace rr::test {
namespace {

// Along +Z from the origin: a trigger at 3, a box at 5 (layer 8) and a box at 10.
class RaycastTest : public PhysicsTest {
protected:
    // The boxes are 1 m cubes, so a ray from the origin meets their front faces at 2.5, 4.5 and
    // 9.5. The distances expected below come from these.
    RaycastTest() {
        BoxCollider& zone = wall("zone", {0, 0, 3}, {1, 1, 1});
        zone.setIsTrigger(true);
        near = &wall("near", {0, 0, 5}, {1, 1, 1});
        near->gameObject().setLayer(8);
        far = &wall("far", {0, 0, 10}, {1, 1, 1});
    }
    BoxCollider* near;
    BoxCollider* far;
};

TEST_F(RaycastTest, FirstHitIsTheNearestSolidOne) {
    // The direction has length 2, yet the distance comes back as 4.5 and not 2.25: it is in
    // metres, whatever the direction's length. The trigger at 3 is passed over by default.
    auto hit = physics.raycast({0, 0, 0}, {0, 0, 2});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, near);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-4f);
    // The range of 4 ends before the face at 4.5.
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, 4.0f));
    // A zero direction gives no hit.
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 0}));
}

TEST_F(RaycastTest, AllHitsComeNearestFirst) {
    auto hits = physics.raycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, near);
    EXPECT_EQ(hits[1].collider, far);
    EXPECT_NEAR(hits[1].distance, 9.5f, 1e-4f);
    // The trigger makes the third hit.
    EXPECT_EQ(physics.raycastAll({0, 0, 0}, {0, 0, 1}, 100, kAllLayers, QueryTriggers::Collide).size(), 3u);
}

TEST_F(RaycastTest, TriggersOnlyWhenAsked) {
    auto hit = physics.raycast({0, 0, 0}, {0, 0, 1}, 100, kAllLayers, QueryTriggers::Collide);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "zone");
    EXPECT_NEAR(hit->distance, 2.5f, 1e-4f);
}

TEST_F(RaycastTest, LayerMaskSkipsOtherLayers) {
    // Clearing bit 8 drops `near`, so the ray goes on to the box behind it.
    auto hit = physics.raycast({0, 0, 0}, {0, 0, 1}, 100, kAllLayers & ~(1u << 8));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, far);
    // The "ignore raycast" layer is left out unless the mask names it.
    far->gameObject().setLayer(kIgnoreRaycastLayer);
    // The ray starts at z = 6, behind `near`, so `far` is the only box ahead. The default mask
    // therefore isn't the same as kAllLayers, which finds it in the next check.
    EXPECT_FALSE(physics.raycast({0, 0, 6}, {0, 0, 1}));
    EXPECT_TRUE(physics.raycast({0, 0, 6}, {0, 0, 1}, 100, kAllLayers));
}

TEST_F(RaycastTest, AgainstOneCollider) {
    // Only `far` is tested: `near` stands in the way at 4.5 and doesn't count.
    auto hit = far->raycast({{0, 0, 0}, {0, 0, 1}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, far);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);
    EXPECT_FALSE(far->raycast({{0, 0, 0}, {0, 0, 1}}, 5));
    // At y = 3 the ray passes over the box, whose top is at 0.5.
    EXPECT_FALSE(far->raycast({{0, 3, 0}, {0, 0, 1}}));
}

TEST_F(RaycastTest, TheObjectsScaleApplies) {
    GameObject& big = object("big", {0, 10, 0});
    big.transform().setLocalScale({2, 4, 2});
    big.addComponent<SphereCollider>();  // radius 0.5 at the largest scale: 2
    auto* box = object("tall", {5, 10, 0}).addComponent<BoxCollider>();
    box->transform().setLocalScale({1, 4, 1});
    box->setCenter({0, 0.25f, 0});  // scaled too: 1 up
    // The sphere reaches from z = -2 to 2, so a ray from -5 travels 3.
    EXPECT_NEAR(physics.raycast({0, 10, -5}, {0, 0, 1})->distance, 3, 1e-3f);
    // The box's centre is at 10 + 1 = 11 and its half height is 0.5 * 4 = 2, which puts the top at
    // 13.
    EXPECT_NEAR(physics.raycast({5, 20, 0}, {0, -1, 0})->point.y, 13, 1e-3f);
}

TEST_F(RaycastTest, HitsTheRightChildOfACompound) {
    GameObject& body = object("body", {20, 0, 0});
    body.addComponent<Rigidbody>()->setIsKinematic(true);
    GameObject& left = object("left", {0, 0, 0}, &body.transform());
    left.transform().setLocalPosition({-1, 0, 0});
    auto* leftCollider = left.addComponent<SphereCollider>();
    GameObject& right = object("right", {0, 0, 0}, &body.transform());
    right.transform().setLocalPosition({1, 0, 0});
    auto* rightCollider = right.addComponent<BoxCollider>();
    // No step has run since the objects were placed, so the query has to pick up their poses
    // itself. The children are at x = 19 and x = 21, and the box's front face at z = -0.5 is 4.5
    // from the start.
    auto hit = physics.raycast({21, 0, -5}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, rightCollider);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
    hit = physics.raycast({19, 0, -5}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, leftCollider);
    // Asking one child tests its own shape, not the whole compound: the sphere's top is at 0.5.
    auto own = leftCollider->raycast({{19, 5, 0}, {0, -1, 0}});
    ASSERT_TRUE(own);
    EXPECT_NEAR(own->point.y, 0.5f, 1e-3f);
}

TEST_F(RaycastTest, CurvedRampIsHitWhereItIsDrawn) {
    GameObject& ramp = object("ramp", {30, 0, 0});
    ramp.addComponent<MeshCollider>()->setShape(ShapeKind::CurvedRamp);
    // Default arc: radius 5 about (x, 5, 0); at z = 3 the surface is at 5 - sqrt(25 - 9) = 1.
    auto hit = physics.raycast({30, 10, 3}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 1, 0.01f);
    // The normal points at the arc's centre: from (y 1, z 3) to (y 5, z 0) it is (0, 0.8, -0.6).
    EXPECT_GT(hit->normal.y, 0.7f);
    EXPECT_LT(hit->normal.z, 0);
}

// A ray across a loop (one triangle-mesh collider) crosses its slab twice, four faces in all;
// the collider counts once, at the face the ray meets first, whichever order the faces are
// found in.
TEST_F(RaycastTest, ARayThroughAColliderTwiceHitsItOnceAtTheNearerFace) {
    GameObject& o = object("loop", {40, 0, 0});
    auto* loop = o.addComponent<MeshCollider>();
    loop->setShape(ShapeKind::Loop);  // radius 5 about (40, 5, 0), 4 wide, 0.3 thick
    const Vec3 centre(40, 5, 0);
    struct Case {
        Vec3 origin;
        Vec3 direction;
    };
    // Aimed slightly off the loop's centre, from above, below and both ends.
    const Case cases[] = {{{40.5f, 20, 0.3f}, {0, -1, 0}},
                          {{40.5f, -20, 0.3f}, {0, 1, 0}},
                          {{40.5f, 5.2f, -20}, {0, 0, 1}},
                          {{40.5f, 5.2f, 20}, {0, 0, -1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.origin.x << " " << c.origin.y << " " << c.origin.z);
        auto hits = physics.raycastAll(c.origin, c.direction, 50);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].collider, loop);
        auto nearest = loop->raycast({c.origin, c.direction}, 50);
        ASSERT_TRUE(nearest);
        EXPECT_NEAR(hits[0].distance, nearest->distance, 1e-3f);
        // From y = 20 the centre is 15 away, which makes the limit 11. The near side is met at
        // about 9.7, while the far side would be near 20.
        EXPECT_LT(hits[0].distance, glm::length(centre - c.origin) - 4) << "the near side of the loop";
        // The slab's inner face on the near side also passes the distance check, but its normal
        // points along the ray.
        EXPECT_LT(glm::dot(hits[0].normal, c.direction), 0) << "an outside face, met from outside";
    }
}

TEST_F(RaycastTest, PointerEntersAndLeavesColliders) {
    for (BoxCollider* c : {near, far}) listen(c->gameObject());
    // Past the trigger at 3 (the pointer sees triggers too).
    physics.updatePointer({0, 0, 3.6f}, {0, 0, 1});
    // Pointing at the same collider again adds no second enter event.
    physics.updatePointer({0, 0, 3.6f}, {0, 0, 1});
    // `near` is now behind the ray's start, so it is left and `far` is entered in one update.
    physics.updatePointer({0, 0, 7}, {0, 0, 1});
    // This ray passes above `far` and hits nothing, which gives an exit with no enter.
    physics.updatePointer({0, 5, 7}, {0, 0, 1});
    physics.updatePointer({0, 0, 7}, {0, 0, 1});
    // Clearing the pointer also sends the exit for the collider it was on.
    physics.clearPointer();
    const std::vector<std::string> expected = {"mouseEnter near", "mouseExit near", "mouseEnter far",
                                               "mouseExit far",   "mouseEnter far", "mouseExit far"};
    EXPECT_EQ(lines, expected);
}

} // namespace
} // namespace rr::test
