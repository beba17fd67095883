// Rigid bodies: gravity, force modes, constraints, resting contact, kinematic moves, sleep.
#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"

namespace rr::test {
namespace {

// Bodies are built with the fixture's helpers, pushed, moved or teleported, and stepped; their
// poses and velocities are then compared with values worked out by hand. `steps(60)` is one
// second. Changes made between steps show up in the simulation when the next step runs, so the
// tests set things up first, step, and only then read. The parameterised tests take their cases
// from tables, whose `name` field becomes part of the test's name.
class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, FallsAsGravityAccelerates) {
    Rigidbody& rb = box("box", {0, 100, 0});
    steps(60);
    const float t = 1.0f;
    const float fallen = 100 - rb.transform().position().y;
    // If each step updates the velocity before the position, 60 steps fall 4.905 * 61 / 60 = 4.99
    // m. The tolerance of 0.1 allows for that difference from the exact formula.
    EXPECT_NEAR(fallen, 9.81f * t * t / 2, 0.1f);
    EXPECT_NEAR(rb.velocity().y, -9.81f * t, 0.01f);
    EXPECT_NEAR(rb.transform().position().x, 0, 1e-6f);
}

TEST_F(RigidbodyTest, PosesBetweenStepsBlendTheLastTwo) {
    Rigidbody& rb = box("box", {0, 0, 0});
    rb.setUseGravity(false);
    rb.setVelocity({6, 0, 0});
    steps(2);
    // After two steps of 0.1 m the last two poses are at 0.1 and 0.2. A blend of 0 gives the
    // older, 0.5 gives 0.15 and 1 gives the transform's own pose.
    EXPECT_NEAR(rb.interpolatedPose(0).position.x, 6 * kStep, 1e-5f);
    EXPECT_NEAR(rb.interpolatedPose(0.5f).position.x, 6 * 1.5f * kStep, 1e-5f);
    EXPECT_EQ(rb.interpolatedPose(1).position, rb.transform().position());
    rb.transform().setPosition({50, 0, 0});  // a teleport is not smeared
    steps(1);
    // The older pose moves along with the teleport; otherwise a blend of 0 would still give 0.2.
    EXPECT_EQ(rb.interpolatedPose(0).position.x, 50);
}

TEST_F(RigidbodyTest, GravityIsTheWorldsAndCanBeSwitchedOff) {
    Rigidbody& a = box("a", {0, 10, 0});
    Rigidbody& b = box("b", {5, 10, 0});
    b.setUseGravity(false);
    // Set after the bodies were made, so it has to reach bodies already in the world. With no pull
    // along Y, `a` keeps its height and drifts about 0.25 m along Z in half a second.
    physics.setGravity({0, 0, 2});
    steps(30);
    EXPECT_GT(a.transform().position().z, 0.2f);
    EXPECT_NEAR(a.transform().position().y, 10, 1e-4f);
    EXPECT_EQ(b.transform().position(), Vec3(5, 10, 0));
}

// One row for ForceModeTest. `torque` picks addTorque about Y instead of addForce along X, and
// with it the velocity that is compared.
struct ForceCase {
    const char* name;
    ForceMode mode;
    bool torque;
    float expected;  // change of velocity (or angular velocity) along the pushed axis
};

// A 2 kg sphere of radius 0.5 (inertia 0.4 m r² = 0.2), pushed by 10 (N, N·s, ...) or turned
// by 1 for one step of 0.02 s.
const ForceCase kForceCases[] = {
    {"Force", ForceMode::Force, false, 10 * 0.02f / 2},
    {"Acceleration", ForceMode::Acceleration, false, 10 * 0.02f},
    {"Impulse", ForceMode::Impulse, false, 10.0f / 2},
    {"VelocityChange", ForceMode::VelocityChange, false, 10},
    {"TorqueForce", ForceMode::Force, true, 1 * 0.02f / 0.2f},
    {"TorqueAcceleration", ForceMode::Acceleration, true, 1 * 0.02f},
    {"TorqueImpulse", ForceMode::Impulse, true, 1 / 0.2f},
    {"TorqueVelocityChange", ForceMode::VelocityChange, true, 1},
};

class ForceModeTest : public PhysicsTest, public testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityAsTheModeSays) {
    const ForceCase& c = GetParam();
    GameObject& o = object("ball", {0, 0, 0});
    o.addComponent<SphereCollider>();
    auto* rb = o.addComponent<Rigidbody>();
    rb->setMass(2);
    rb->setUseGravity(false);
    // Drag would take a little off the spin and spoil the exact values in the table.
    rb->setAngularDrag(0);
    if (c.torque) rb->addTorque({0, 1, 0}, c.mode);
    else rb->addForce({10, 0, 0}, c.mode);
    EXPECT_EQ(rb->velocity(), Vec3(0));  // forces act in the next step
    // Steps the physics directly, because the table's numbers are for 0.02 s and the fixture's
    // frames are 1/60 s.
    physics.fixedStep(0.02f);
    const Vec3 v = c.torque ? rb->angularVelocity() : rb->velocity();
    EXPECT_NEAR(c.torque ? v.y : v.x, c.expected, c.expected * 1e-3f);
    physics.fixedStep(0.02f);
    const Vec3 after = c.torque ? rb->angularVelocity() : rb->velocity();
    // For the Force row the first step gives 10 * 0.02 / 2 = 0.1; a force that stayed on would
    // make it 0.2 here.
    EXPECT_NEAR(c.torque ? after.y : after.x, c.expected, c.expected * 1e-3f) << "a push lasts one step only";
}

// GoogleTest accepts only letters, digits and underscores in these names, so the tables' names
// have no spaces.
INSTANTIATE_TEST_SUITE_P(AllModes, ForceModeTest, testing::ValuesIn(kForceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The constraint flags and what may still change under them: spin about each axis, and height.
struct ConstraintCase {
    const char* name;
    int constraints;
    bool turnsX, turnsY, turnsZ, falls;
};

const ConstraintCase kConstraintCases[] = {
    {"None", kConstraintsNone, true, true, true, true},
    {"RotationXOnly", kFreezeRotationX, false, true, true, true},
    {"AllRotations", kFreezeRotation, false, false, false, true},
    {"PositionY", kFreezePositionY, true, true, true, false},
};

class ConstraintTest : public PhysicsTest, public testing::WithParamInterface<ConstraintCase> {};

TEST_P(ConstraintTest, FrozenAxesStayPut) {
    const ConstraintCase& c = GetParam();
    // An uneven box spun about all three axes.
    Rigidbody& rb = box("box", {0, 50, 0}, {1, 2, 3});
    rb.setConstraints(c.constraints);
    // VelocityChange gives the spin directly, whatever the box's uneven inertia, so each axis that
    // isn't frozen starts turning.
    rb.addTorque({3, 2, 1}, ForceMode::VelocityChange);
    steps(30);
    // This local `w` hides the fixture's world until the end of the test.
    const Vec3 w = rb.angularVelocity();
    // Compared with exactly 0: a frozen axis may not pick up even a tiny spin from the others.
    EXPECT_EQ(w.x != 0, c.turnsX) << w.x;
    EXPECT_EQ(w.y != 0, c.turnsY) << w.y;
    EXPECT_EQ(w.z != 0, c.turnsZ) << w.z;
    if (!c.turnsX && !c.turnsY && !c.turnsZ) {
        // With all three axes frozen the rotation has to stay exactly as it was, without rounding
        // drift.
        EXPECT_EQ(rb.transform().rotation(), kIdentity);
    }
    EXPECT_EQ(rb.transform().position().y < 50, c.falls);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConstraintTest, testing::ValuesIn(kConstraintCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A long, narrow body (a bike's chassis) with its rotation about the world's X axis frozen, turned
// off the world's axes and thrown on to the floor spinning about the free ones: the contacts stop
// it and it tumbles, but never throws it off faster than it came (unmasked, Bullet's frozen axis
// coupled with the free ones through the turned inertia, and a contact flung the body at
// thousands of metres a second).
struct FrozenTumble {
    const char* name;
    Vec3 turn;  // Euler degrees
    Vec3 spin;  // rad/s
};

class FrozenAxisTumbles : public PhysicsTest, public testing::WithParamInterface<FrozenTumble> {};

TEST_P(FrozenAxisTumbles, NeverThrowTheBodyOff) {
    const FrozenTumble& c = GetParam();
    floor();
    Rigidbody& rb = box("chassis", {0, 1, 0}, {0.34f, 0.42f, 1.45f});
    rb.setMass(220);
    rb.setConstraints(kFreezeRotationX);
    rb.transform().setRotation(fromEuler(c.turn));
    // This is a speed of sqrt(36 + 4 + 25) = 8.1 m/s. Falling 1 m more would bring it to about
    // 9.2, so the limit of 12 below leaves room for a normal tumble but not for a kick from the
    // contact.
    rb.setVelocity({-6, -2, 5});
    rb.setAngularVelocity(c.spin);
    float fastest = 0, highest = 0;
    // Checked after each step for three seconds, since a short burst of speed could be over by the
    // end.
    for (int i = 0; i < 180; ++i) {
        steps(1);
        fastest = std::max(fastest, glm::length(rb.velocity()));
        highest = std::max(highest, rb.transform().position().y);
    }
    EXPECT_LT(fastest, 12.0f);
    EXPECT_LT(highest, 2.0f);
}

// The spins have no X part, as that axis is frozen.
INSTANTIATE_TEST_SUITE_P(Cases, FrozenAxisTumbles,
                         testing::Values(FrozenTumble{"headingAcross", {10, 90, 30}, {0, 2, 6}},
                                         FrozenTumble{"headingAcrossTheOtherWay", {-15, -90, -40}, {0, -3, 8}},
                                         FrozenTumble{"halfTurned", {20, 45, 60}, {0, 4, -5}},
                                         FrozenTumble{"lyingOnItsSide", {0, 120, 85}, {0, 1, 10}},
                                         FrozenTumble{"noseDown", {60, 30, 20}, {0, -2, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, RestsOnATrianglePlane) {
    auto* ground = object("ground", {0, 0, 0}).addComponent<MeshCollider>();
    ground->setShape(ShapeKind::Plane);
    Rigidbody& rb = box("box", {1, 2, 1});
    steps(180);
    // Half the box's height above the plane: it neither sinks in nor hovers. The check on x below
    // shows that it doesn't creep sideways either.
    EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(rb.velocity()), 0.05f);
    EXPECT_NEAR(rb.transform().position().x, 1, 0.02f);
}

TEST_F(RigidbodyTest, RestsOnAWedgeSlopeWhereItIsDrawn) {
    // A wedge 4 wide and long, 1 high: the slope rises 1 in 4, gentler than friction allows.
    GameObject& wedge = object("wedge", {0, 0, 0});
    wedge.transform().setLocalScale({4, 1, 4});
    wedge.addComponent<MeshCollider>()->setShape(ShapeKind::Wedge);
    Rigidbody& rb = box("box", {0, 1.5f, 0}, {0.5f, 0.5f, 0.5f});
    steps(180);
    // The slope's surface: y = z / 4 (height 0 at z = 0 for a wedge centred on the origin).
    const Vec3 p = rb.transform().position();
    // The plane y = z / 4 can be written 4y - z = 0, which gives this normal.
    const Vec3 normal = glm::normalize(Vec3(0, 4, -1));
    // The dot product is the distance of the box's centre from the slope, and a 0.5 m box lying
    // flat on it has its centre 0.25 away.
    EXPECT_NEAR(glm::dot(p - Vec3(0, 0, 0), normal), 0.25f, 0.02f);
    EXPECT_LT(glm::length(rb.velocity()), 0.05f);
}

TEST_F(RigidbodyTest, KinematicMovePushesAndCarriesVelocity) {
    floor();
    Rigidbody& pusher = box("pusher", {-3, 0.5f, 0}, {1, 1, 1}, true);
    Rigidbody& crate = box("crate", {0, 0.5f, 0});
    for (int i = 0; i < 60; ++i) {
        // The target is worked out from the pose after the last step, so each move needs its own
        // step before the next one.
        pusher.movePosition(pusher.transform().position() + Vec3(0.1f, 0, 0));
        steps(1);
    }
    // 60 moves of 0.1 take it from -3 to 3. It meets the crate when it reaches x = -1, after 20
    // moves, and pushes it from there on.
    EXPECT_NEAR(pusher.transform().position().x, 3, 1e-4f);
    EXPECT_GT(crate.transform().position().x, 3.5f);
    EXPECT_FALSE(pusher.isSleeping());
}

TEST_F(RigidbodyTest, SleepersWakeWhenTheirSupportGoes) {
    Rigidbody& platform = box("platform", {0, -0.5f, 0}, {4, 1, 4}, true);
    Rigidbody& crate = box("crate", {0, 0.5f, 0});
    steps(240);
    // Asserted, because the rest shows nothing about waking if the crate never fell asleep.
    ASSERT_TRUE(crate.isSleeping());
    // The kinematic platform slides away: the crate must not hang in the air.
    for (int i = 0; i < 40; ++i) {
        platform.movePosition(platform.transform().position() + Vec3(0.2f, 0, 0));
        steps(1);
    }
    // 40 moves of 0.2 take the platform 8 m away, so its near edge ends up at x = 6.
    EXPECT_LT(crate.transform().position().y, 0);

    // The second way to lose support: the static ground is destroyed instead of moved. This pair
    // is set up at x = 20, away from the first.
    BoxCollider& ground = wall("ground", {20, -0.5f, 0}, {4, 1, 4});
    Rigidbody& other = box("other", {20, 0.5f, 0});
    steps(240);
    ASSERT_TRUE(other.isSleeping());
    w->destroy(ground.gameObject());
    // Half a second of falling is about 1.2 m, enough to take the centre from 0.5 to below 0.
    steps(30);
    EXPECT_LT(other.transform().position().y, 0);
}

TEST_F(RigidbodyTest, TeleportKeepsVelocityAndChildCollidersFollow) {
    Rigidbody& rb = box("body", {0, 10, 0});
    GameObject& child = object("child", {0, 0, 0}, &rb.transform());
    child.transform().setLocalPosition({0, 0, 2});
    child.addComponent<SphereCollider>();
    rb.setUseGravity(false);
    rb.setVelocity({1, 0, 0});
    steps(1);
    rb.transform().setPosition({50, 10, 0});
    steps(1);
    // The body goes on at 1 m/s from the new place, which is one step's travel past 50.
    EXPECT_NEAR(rb.transform().position().x, 50 + 1 * kStep, 1e-4f);
    // Coming from +Z, the ray meets the child's sphere at 2 + 0.5 before the body's own box at
    // 0.5. If the child's collider had stayed behind, the box would be hit instead.
    auto hit = physics.raycast({50, 10, 10}, {0, 0, -1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), &child);
    EXPECT_NEAR(hit->point.z, 2.5f, 1e-3f);
}

TEST_F(RigidbodyTest, MassSpreadsOverCollidersUnlessACentreIsSet) {
    GameObject& o = object("body", {0, 0, 0});
    auto* rb = o.addComponent<Rigidbody>();
    o.addComponent<BoxCollider>();
    GameObject& child = object("weight", {0, 0, 0}, &o.transform());
    child.transform().setLocalPosition({3, 0, 0});
    child.addComponent<BoxCollider>();
    // Two equal boxes at x = 0 and x = 3 balance at 1.5. Both were added after the Rigidbody, so
    // the centre has to follow later changes.
    EXPECT_NEAR(rb->centerOfMass().x, 1.5f, 1e-4f);
    // A centre set by hand takes the place of the computed one until it is reset.
    rb->setCenterOfMass({-1, 0, 0});
    EXPECT_EQ(rb->centerOfMass(), Vec3(-1, 0, 0));
    EXPECT_NEAR(rb->worldCenterOfMass().x, -1, 1e-5f);
    rb->resetCenterOfMass();
    EXPECT_NEAR(rb->centerOfMass().x, 1.5f, 1e-4f);
}

TEST_F(RigidbodyTest, DynamicMeshShapesCollideAsTheirHull) {
    floor();
    // A loop's slab reaches `thickness` (0.3) below its origin; as a moving body it is the hull.
    GameObject& o = object("loop", {0, 3, 0});
    o.addComponent<MeshCollider>()->setShape(ShapeKind::Loop);
    auto* rb = o.addComponent<Rigidbody>();
    steps(180);
    EXPECT_NEAR(rb->transform().position().y, 0.3f, 0.03f);
    // It comes to rest upright on the underside of the hull, without rolling over.
    EXPECT_LT(angleBetween(rb->transform().rotation(), kIdentity), 1.0f);
}

TEST_F(RigidbodyTest, ChangingKindOrParentTakesEffect) {
    floor();
    Rigidbody& lift = box("lift", {0, 5, 0}, {1, 1, 1}, true);
    steps(30);
    // Compared exactly, since nothing may move it at all.
    EXPECT_EQ(lift.transform().position().y, 5) << "kinematic bodies ignore gravity";
    lift.setIsKinematic(false);
    // The fall of 4.5 m takes just under a second, which leaves half a second to settle.
    steps(90);
    EXPECT_NEAR(lift.transform().position().y, 0.5f, 0.02f);

    // A static collider put under a body becomes part of it and moves with it.
    BoxCollider& plank = wall("plank", {10, 3, 0}, {2, 0.2f, 2});
    // The plank hangs below the carrier's box, so it lands first and ends at half its height of
    // 0.2.
    Rigidbody& carrier = box("carrier", {10, 5, 0});
    plank.transform().setParent(&carrier.transform());
    steps(120);
    EXPECT_EQ(plank.attachedRigidbody(), &carrier);
    EXPECT_NEAR(plank.transform().position().y, 0.1f, 0.03f) << "fell with the carrier and landed";
}

TEST_F(RigidbodyTest, BouncinessCombinesAsTheGeometricMean) {
    BoxCollider& ground = floor();
    // Each call adds a new ball and leaves the old one in the scene, so the calls need different
    // `x` values to keep the balls apart.
    auto drop = [&](float floorBounce, float x) {
        ground.setBounciness(floorBounce);
        GameObject& o = object("ball", {x, 2.5f, 0});
        o.addComponent<SphereCollider>()->setBounciness(0.8f);
        auto* rb = o.addComponent<Rigidbody>();
        bool rising = false;
        float top = 0;
        for (int i = 0; i < 90; ++i) {
            steps(1);
            // Once set, `rising` stays set. Heights count only from the first bounce, or the start
            // at 2.5 would be taken as the top.
            rising = rising || rb->velocity().y > 0;
            if (rising) top = std::max(top, rb->transform().position().y);
        }
        return top - 0.5f;  // rebound of the ball's bottom, from a 2 m fall
    };
    // The combined bounciness is sqrt(0.8 * 0.8) = 0.8, and the height goes with its square: 2 *
    // 0.64 = 1.28 m. With a floor at 0 the mean is 0, whatever the ball has.
    EXPECT_NEAR(drop(0.8f, 0), 2 * 0.8f * 0.8f, 0.25f);
    EXPECT_LT(drop(0, 5), 0.05f);
}

TEST_F(RigidbodyTest, FastBodiesDoNotPassThinWalls) {
    wall("board", {0, 0, 10}, {4, 4, 0.1f});
    GameObject& o = object("shot", {0, 0, 0});
    o.addComponent<SphereCollider>()->setRadius(0.2f);
    auto* rb = o.addComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setVelocity({0, 0, 100});  // 1.7 m a step
    steps(30);
    // At 1.7 m a step the ball could be in front of the 0.1 m board in one step and behind it in
    // the next. With no board it would end at z = 50.
    EXPECT_LT(rb->transform().position().z, 10);
}

TEST_F(RigidbodyTest, NothingGoesNotANumber) {
    floor();
    std::vector<Rigidbody*> bodies;
    // The boxes start 0.1 m apart in height, each shifted 0.1 m sideways, so the pile lands as a
    // leaning stack with many contacts.
    for (int i = 0; i < 10; ++i) bodies.push_back(&box(std::string("b").append(std::to_string(i)), {0.1f * i, 1.0f + 1.1f * i, 0}));
    bodies[3]->addTorque({1e6f, 0, 0}, ForceMode::Impulse);
    // Extreme pushes inside the pile, to drive the contact handling far out of its normal range.
    bodies[5]->addForce({0, -1e5f, 0}, ForceMode::VelocityChange);
    steps(300);
    for (Rigidbody* b : bodies) {
        const Vec3 p = b->transform().position();
        const Quat q = b->transform().rotation();
        // One check covers all seven numbers: a NaN or an infinity in any of them makes the sum
        // not finite.
        EXPECT_TRUE(std::isfinite(p.x + p.y + p.z + q.x + q.y + q.z + q.w)) << b->gameObject().name();
    }
}

} // namespace
} // namespace rr::test
