// Transforms follow the engine's axis and angle convention.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Format.h"
#include "tests/support/TestWorld.h"

namespace rr {
namespace {

void expectVec(const Vec3& got, const Vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << toString(got);
    EXPECT_NEAR(got.y, want.y, 1e-4f) << toString(got);
    EXPECT_NEAR(got.z, want.z, 1e-4f) << toString(got);
}

struct EulerCase {
    Vec3 euler;
    Vec3 forward;
    Vec3 up;
};

TEST(Transform, EulerConvention) {
    const EulerCase cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},     // positive Y turns right
        {{-90, 0, 0}, {0, 1, 0}, {0, 0, -1}},   // negative X pitches the nose up
        {{0, 0, -90}, {0, 0, 1}, {1, 0, 0}},    // negative Z banks right
        {{0, 90, -90}, {1, 0, 0}, {0, 0, -1}},  // Z first, then Y
    };
    test::TestWorld w;
    Transform& t = w->createObject("t").transform();
    for (const auto& c : cases) {
        t.setEulerAngles(c.euler);
        expectVec(t.forward(), c.forward);
        expectVec(t.up(), c.up);
    }
}

TEST(Transform, EulerReadsBackInZeroTo360) {
    test::TestWorld w;
    Transform& t = w->createObject("t").transform();
    const Vec3 cases[] = {{10, 20, 30}, {-30, -45, -10}, {80, 370, 0}, {0, 180, 0}};
    for (const Vec3& e : cases) {
        t.setEulerAngles(e);
        Vec3 back = t.eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        EXPECT_LT(angleBetween(fromEuler(back), fromEuler(e)), 0.01f) << toString(e) << " -> " << toString(back);
    }
}

// rotate with Euler angles turns about the object's own axes (or the world's), the angles in
// their one order: Z first, then X, then Y. The object starts turned right (forward is +X, its
// right is -Z).
TEST(Transform, RotateByEulerAnglesTurnsAboutTheChosenAxes) {
    struct Case {
        const char* name;
        Vec3 euler;
        Space space;
        Vec3 forward;
        Vec3 up;
    };
    const Case cases[] = {
        {"pitchUpAboutItsOwnRight", {-90, 0, 0}, Space::Self, {0, 1, 0}, {-1, 0, 0}},
        {"pitchAboutTheWorldRight", {-90, 0, 0}, Space::World, {1, 0, 0}, {0, 0, -1}},
        {"bankThenPitchAboutItsOwnAxes", {-90, 0, -90}, Space::Self, {0, 1, 0}, {0, 0, -1}},
        {"bankThenPitchAboutTheWorldAxes", {-90, 0, -90}, Space::World, {0, 0, 1}, {1, 0, 0}},
        {"pitchThenTurnAboutItsOwnAxes", {-90, 90, 0}, Space::Self, {0, 1, 0}, {0, 0, 1}},
    };
    test::TestWorld w;
    Transform& t = w->createObject("t").transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.setEulerAngles({0, 90, 0});
        t.rotate(c.euler, c.space);
        expectVec(t.forward(), c.forward);
        expectVec(t.up(), c.up);
    }
}

TEST(Transform, ReparentKeepsOrDropsTheWorldPose) {
    test::TestWorld w;
    Transform& parent = w->createObject("p").transform();
    parent.setPosition({5, 0, 0});
    parent.setEulerAngles({0, 90, 0});
    parent.setLocalScale({2, 2, 2});
    Transform& a = w->createObject("a").transform();
    a.setPosition({1, 2, 3});
    a.setParent(&parent, true);
    expectVec(a.position(), {1, 2, 3});
    expectVec(a.lossyScale(), {1, 1, 1});
    Transform& b = w->createObject("b").transform();
    b.setPosition({1, 0, 0});
    b.setParent(&parent, false);
    expectVec(b.localPosition(), {1, 0, 0});
    expectVec(b.position(), {5, 0, -2});  // parent's right is world -Z after a 90 degree turn
    // No cycles.
    parent.setParent(&a);
    EXPECT_EQ(parent.parent(), nullptr);
}

TEST(Transform, TranslateRotateAroundAndLookAt) {
    test::TestWorld w;
    Transform& t = w->createObject("t").transform();
    t.setEulerAngles({0, 90, 0});
    t.translate({0, 0, 1});  // along its own forward: world +X
    expectVec(t.position(), {1, 0, 0});
    t.translate({0, 0, 1}, Space::World);
    expectVec(t.position(), {1, 0, 1});
    t.rotate({0, 0, 1}, 90, Space::Self);  // roll about its own forward (world +X)
    expectVec(t.forward(), {1, 0, 0});
    t.setPositionAndRotation({2, 0, 0}, kIdentity);
    t.rotateAround({0, 0, 0}, {0, 1, 0}, 90);
    expectVec(t.position(), {0, 0, -2});
    expectVec(t.forward(), {1, 0, 0});
    t.lookAt(Vec3(0, 0, 0));
    expectVec(t.forward(), {0, 0, 1});
    EXPECT_EQ(toString(Vec3(1, 2.345f, -0.5f)), "(1.00, 2.35, -0.50)");
    EXPECT_EQ(plainDecimal(3.0f), "3");
    EXPECT_EQ(plainDecimal(0.5f), "0.5");
}

// The world pose as the product of the locals up the chain, computed afresh.
Mat4 worldFromLocals(const Transform& t) {
    const Mat4 local = glm::translate(Mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                       glm::scale(Mat4(1.0f), t.localScale());
    return t.parent() ? worldFromLocals(*t.parent()) * local : local;
}

TEST(Transform, WorldPoseFollowsEveryChangeAboveIt) {
    test::TestWorld w;
    std::vector<Transform*> ts;
    for (int i = 0; i < 8; ++i)  // two chains of four, the second under the first's second
        ts.push_back(&w->createObject("t", i == 0 ? nullptr : i == 4 ? ts[1] : ts.back()).transform());
    auto check = [&](const char* after) {
        SCOPED_TRACE(after);
        for (Transform* t : ts) {
            const Mat4 expected = worldFromLocals(*t);
            EXPECT_EQ(t->localToWorldMatrix(), expected);
            const Vec3 position =
                t->parent() ? Vec3(worldFromLocals(*t->parent()) * Vec4(t->localPosition(), 1)) : t->localPosition();
            EXPECT_EQ(t->position(), position);
            EXPECT_EQ(t->worldToLocalMatrix(), glm::inverse(expected));
        }
    };
    check("built");
    // Each change comes after every pose was read, so a stale cache would show.
    ts[0]->setLocalPosition({1, 2, 3});
    check("the root moved");
    ts[1]->setLocalRotation(fromEuler({0, 90, 0}));
    check("a middle one turned");
    ts[2]->setLocalScale({2, 1, 1});
    check("a middle one grew");
    ts[5]->setPosition({4, 0, 0});
    check("a deep one placed in the world");
    ts[4]->setParent(ts[7]);  // the second chain's top under a leaf of the first
    check("reparented, keeping the world pose");
    ts[6]->setParent(nullptr, false);
    check("taken out, dropping the world pose");
    ts[0]->rotateAround({0, 0, 0}, axis::up, 30);
    ts[3]->setLocalEulerAngles({10, 20, 30});
    check("turned about a point, and by angles");
}

TEST(Random, SameSeedSameNumbers) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(a.range(0, 10), b.range(0, 10));
        float v = a.value();
        EXPECT_EQ(v, b.value());
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
    EXPECT_EQ(a.range(5, 5), 5);
}

} // namespace
} // namespace rr
