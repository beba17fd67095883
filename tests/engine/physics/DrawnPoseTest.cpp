// Bodies drawn between their physics steps: the drawn pose follows the clock smoothly at any
// display rate while the transform keeps the pose of the last step; a teleport is not smeared;
// without interpolation everything is drawn where its transform is.
#include <gtest/gtest.h>

#include "engine/core/DrawnPose.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TestWorld.h"

namespace rr::test {
namespace {

constexpr float kFixedStep = 0.02f;
constexpr float kSpeed = 6;  // m/s along +X

// A floating body moving at kSpeed with a child mounted 1 m ahead of it, stepped every 0.02 s.
struct Glider {
    TestWorld w;
    PhysicsWorld& physics = w->addModule<PhysicsWorld>(*w);
    GameObject& body = w->createObject("body");
    GameObject& child = w->createObject("child", &body.transform());
    Rigidbody* rb;

    explicit Glider(bool interpolate = true) {
        physics.setInterpolates(interpolate);
        body.addComponent<BoxCollider>();
        rb = body.addComponent<Rigidbody>();
        rb->setUseGravity(false);
        rb->setVelocity({kSpeed, 0, 0});
        child.transform().setLocalPosition({0, 0, 1});
    }
    float drawnX() const { return drawnPose(body.transform()).position.x; }
};

struct Rate {
    const char* name;
    float hz;
};
const Rate kRates[] = {{"60 Hz", 60}, {"75 Hz", 75}, {"144 Hz", 144}};

TEST(DrawnPose, LiesBetweenTheLastTwoStepsByTheStepFractionAtEveryDisplayRate) {
    for (const Rate& rate : kRates) {
        SCOPED_TRACE(rate.name);
        Glider g;
        const float frame = 1 / rate.hz;
        float lastDrawn = 0;
        for (int i = 0; i < 100; ++i) {
            g.w->step(frame);
            const Time& t = g.w->time();
            if (t.fixedTime < kFixedStep) continue;  // no second state yet
            // The last step's pose is the transform's; the drawn pose runs one step behind
            // the clock, the part of a step the clock has run past the last step.
            const float fraction = static_cast<float>((t.time - t.fixedTime) / kFixedStep);
            const float after = g.body.transform().position().x;
            EXPECT_NEAR(g.drawnX(), after - kSpeed * kFixedStep * (1 - fraction), 1e-4f);
            EXPECT_NEAR(g.drawnX(), kSpeed * static_cast<float>(t.time - kFixedStep), 1e-3f) << "smooth in time";
            EXPECT_GT(g.drawnX(), lastDrawn) << "never stands still or steps back";
            lastDrawn = g.drawnX();
            // What rides on the body is drawn with it, at the same offset.
            const Vec3 mounted = drawnPose(g.child.transform()).position;
            EXPECT_NEAR(mounted.x, g.drawnX(), 1e-4f);
            EXPECT_NEAR(mounted.z, 1, 1e-4f);
            const Vec4 drawnOrigin = drawnMatrix(g.child.transform()) * Vec4(0, 0, 0, 1);
            EXPECT_NEAR(drawnOrigin.x, mounted.x, 1e-4f);
        }
    }
}

TEST(DrawnPose, ATurningBodyIsDrawnTurnedByTheSameFraction) {
    Glider g;
    g.rb->setVelocity({0, 0, 0});
    g.rb->setAngularVelocity({0, 2, 0});
    g.rb->setAngularDrag(0);
    for (int i = 0; i < 20; ++i) g.w->step(1.0f / 60);
    const Time& t = g.w->time();
    const float fraction = static_cast<float>((t.time - t.fixedTime) / kFixedStep);
    const Quat before = g.rb->interpolatedPose(0).rotation, after = g.body.transform().rotation();
    EXPECT_LT(angleBetween(drawnPose(g.body.transform()).rotation, glm::slerp(before, after, fraction)), 1e-2f);
    EXPECT_GT(angleBetween(before, after), 1) << "it turned in the last step";
}

struct Teleport {
    const char* name;
    void (*apply)(Rigidbody& rb, const Vec3& to);
};
const Teleport kTeleports[] = {
    {"the transform is set", [](Rigidbody& rb, const Vec3& to) { rb.transform().setPosition(to); }},
    {"a dynamic body is moved", [](Rigidbody& rb, const Vec3& to) { rb.movePosition(to); }},
};

TEST(DrawnPose, ATeleportedBodyIsNotSmearedBetweenItsOldAndNewPlace) {
    const Vec3 resetPoint{50, 0, 0};
    for (const Teleport& tp : kTeleports) {
        SCOPED_TRACE(tp.name);
        Glider g;
        for (int i = 0; i < 10; ++i) g.w->step(1.0f / 60);
        tp.apply(*g.rb, resetPoint);
        for (int i = 0; i < 10; ++i) {
            const bool stepped = g.body.transform().position().x >= resetPoint.x;
            const float x = g.drawnX();
            if (stepped) EXPECT_GE(x, resetPoint.x - 1e-4f) << "frame " << i;
            else EXPECT_LT(x, 1) << "not there before it is";
            g.w->step(1.0f / 60);
        }
        EXPECT_GT(g.drawnX(), resetPoint.x) << "moving on from the new place";
    }
}

TEST(DrawnPose, WithoutInterpolationEverythingIsDrawnWhereItsTransformIs) {
    Glider g(false);
    for (int i = 0; i < 10; ++i) {
        g.w->step(1.0f / 60);
        EXPECT_EQ(drawnPose(g.body.transform()).position, g.body.transform().position());
        EXPECT_EQ(drawnMatrix(g.child.transform()), g.child.transform().localToWorldMatrix());
    }
}

} // namespace
} // namespace rr::test
