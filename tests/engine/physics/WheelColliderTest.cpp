// Wheel colliders on a four-wheeled box car: it stands, drives, brakes to a stop and steers.
#include <cmath>

#include "engine/physics/WheelCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace rr::test {
namespace {

// Runs wheel colliders through the physics step on two vehicles, a four-wheeled car and a
// two-wheeled bike that a roll torque keeps upright. Each test sets motor torque, brake torque or
// steering angle on the wheels, advances the simulation with steps() and then reads the body's
// motion or the wheels' rpm and ground contact. The settings stay in force until they are changed,
// so one call to steps() can cover a whole manoeuvre. Tests on the ground first run some steps so
// that the vehicle drops onto its suspension.
class WheelTest : public PhysicsTest {
protected:
    // The car starts at y = 1 and comes to rest near 0.75, so it has a short drop to settle.
    // Wheels with positive z go into front, and x = -0.9 is built first, which makes front[0] the
    // wheel on the -X side.
    WheelTest() {
        floor();
        GameObject& car = object("car", {0, 1, 0});
        car.addComponent<BoxCollider>()->setSize({1.8f, 0.5f, 4});
        body = car.addComponent<Rigidbody>();
        body->setMass(1000);
        for (float x : {-0.9f, 0.9f})
            for (float z : {-1.5f, 1.5f}) {
                GameObject& o = object("wheel", {0, 0, 0}, &car.transform());
                o.transform().setLocalPosition({x, -0.2f, z});
                auto* wheel = o.addComponent<WheelCollider>();
                wheel->radius = 0.4f;
                wheel->suspensionDistance = 0.3f;
                (z > 0 ? front : rear).push_back(wheel);
            }
    }
    std::vector<WheelCollider*> all() const {
        auto v = front;
        v.insert(v.end(), rear.begin(), rear.end());
        return v;
    }
    // Replaces all three settings at once: drive(0, 3000, 0) also cuts the motor and straightens
    // the front wheels. The rear wheels are never steered.
    void drive(float motor, float brake, float steer) {
        for (WheelCollider* wc : all()) {
            wc->motorTorque = motor;
            wc->brakeTorque = brake;
        }
        for (WheelCollider* wc : front) wc->steerAngle = steer;
    }
    float forwardSpeed() const { return glm::dot(body->velocity(), body->transform().forward()); }

    Rigidbody* body;
    std::vector<WheelCollider*> front, rear;
};

TEST_F(WheelTest, StandsOnItsSuspension) {
    steps(120);
    for (WheelCollider* wc : all()) {
        ASSERT_TRUE(wc->isGrounded());
        WheelHit hit;
        ASSERT_TRUE(wc->getGroundHit(hit));
        // Each wheel carries a quarter of the body's weight, about 2452.5 of force.
        EXPECT_NEAR(hit.force, 1000 * 9.81f / 4, 100);
        EXPECT_EQ(hit.collider->gameObject().name(), "floor");
        Vec3 p;
        Quat q;
        wc->getWorldPose(p, q);
        EXPECT_NEAR(p.y, 0.4f, 0.02f) << "the wheel's centre sits one radius above the floor";
    }
    // Rests with the suspension at its target: halfway down its travel.
    EXPECT_NEAR(body->transform().position().y, 0.4f + 0.2f + 0.15f, 0.02f);
    EXPECT_LT(glm::length(body->velocity()), 0.05f);
    EXPECT_LT(angleBetween(body->transform().rotation(), kIdentity), 0.5f);
}

TEST_F(WheelTest, DrivesBrakesAndHoldsStill) {
    steps(60);
    drive(400, 0, 0);
    steps(180);
    const float speed = forwardSpeed();
    EXPECT_GT(speed, 3);
    EXPECT_NEAR(body->transform().position().x, 0, 0.05f) << "runs straight";
    EXPECT_GT(front[0]->rpm(), 0);
    // Turns rpm into the speed of the wheel's rim using its 0.4 radius: 100 rpm is about 4.19
    // units a second.
    EXPECT_NEAR(front[0]->rpm() * 2 * 3.14159f / 60 * 0.4f, speed, 0.3f) << "rolls without slipping";

    drive(0, 3000, 0);
    steps(180);
    EXPECT_LT(std::abs(forwardSpeed()), 0.05f);
    // A slow creep could pass the speed check, so the position is compared again after more steps
    // with the brake still on.
    const Vec3 stopped = body->transform().position();
    steps(120);
    EXPECT_LT(glm::length(body->transform().position() - stopped), 0.02f) << "the brake holds it";
}

TEST_F(WheelTest, SteeringRightTurnsRight) {
    steps(60);
    drive(200, 0, 0);
    steps(60);
    drive(200, 0, 20);
    steps(120);
    const Vec3 heading = body->transform().forward();
    EXPECT_GT(heading.x, 0.2f) << "turned towards +X";
    EXPECT_GT(body->transform().position().x, 0.3f);
    EXPECT_LT(angleBetween(Vec3(0, 1, 0), body->transform().up()), 5) << "stays on its wheels";
}

// In the air a small brake takes the same bite out of the spin every step, brake torque over
// the wheel's inertia (a disc: half its mass times its radius squared), down to zero and no
// further, rolling forwards or backwards.
TEST_F(WheelTest, ASmallBrakeSlowsASpinningWheelInTheAirSteadilyToZero) {
    body->transform().setPosition({0, 100, 0});
    const float radPerSecRpm = 2 * 3.14159265f / 60;
    const float inertia = 0.5f * front[0]->mass * front[0]->radius * front[0]->radius;
    const float brake = 10;
    // Torque times step time over inertia is the change in radians per second; dividing by
    // radPerSecRpm, the radians per second in one rpm, gives rpm.
    const float bite = brake * kStep / inertia / radPerSecRpm;  // rpm a step
    for (float motor : {50.0f, -50.0f}) {
        SCOPED_TRACE(motor);
        drive(motor, 0, 0);
        steps(10);
        drive(0, brake, 0);
        // Flipping the sign for backward spin lets the same falling-to-zero checks serve both
        // directions.
        const float sign = motor > 0 ? 1.0f : -1.0f;
        float previous = sign * front[0]->rpm();
        ASSERT_GT(previous, 20 * bite);
        int stepsToStop = 0;
        // The cap ends the loop if the wheel never reaches exactly zero, and the check after it
        // then fails.
        while (front[0]->rpm() != 0 && stepsToStop < 1000) {
            steps(1);
            ++stepsToStop;
            const float now = sign * front[0]->rpm();
            ASSERT_FALSE(front[0]->isGrounded());
            EXPECT_GE(now, 0.0f) << "step " << stepsToStop;
            if (now > 0) {
                EXPECT_NEAR(previous - now, bite, bite * 1e-2f) << "step " << stepsToStop;
            } else {
                // The last step may take less than a full bite. With a bite of 3, a spin of 7 goes
                // to 4, 1 and 0, and stopping straight from 4 would be too early.
                EXPECT_LE(previous, bite * 1.01f) << "stopped early";
            }
            previous = now;
        }
        EXPECT_EQ(front[0]->rpm(), 0.0f);
        steps(30);
        EXPECT_EQ(front[0]->rpm(), 0.0f) << "stays still, not turning back";
    }
}

TEST_F(WheelTest, WheelsInTheAirSpinFreely) {
    body->transform().setPosition({0, 20, 0});
    drive(50, 0, 0);
    steps(10);
    for (WheelCollider* wc : all()) EXPECT_FALSE(wc->isGrounded());
    EXPECT_GT(front[0]->rpm(), 0);
    drive(0, 1000, 0);
    steps(5);
    // The motor gave 50 for 10 steps and the brake may take 1000 for 5, ten times as much, so the
    // spin has to end at exactly zero.
    EXPECT_EQ(front[0]->rpm(), 0);
}

} // namespace
} // namespace rr::test

namespace rr::test {
namespace {

// Keeps a body upright with a torque about its own forward axis, as the bike kit does.
class RollKeeper : public Behaviour {
public:
    // A spring and damper on roll. If the bike leans right, right() dips and tilt is negative, say
    // -0.1, which gives a torque of +300 about forward and lifts that side again. The rate term
    // opposes the roll speed, so the bike settles instead of swinging. The torque lies along
    // forward, so it doesn't steer.
    void fixedUpdate() override {
        auto* rb = gameObject().getComponent<Rigidbody>();
        const Vec3 forward = transform().forward();
        const float tilt = glm::dot(transform().right(), axis::up);  // below zero: leaning right
        const float rate = glm::dot(rb->angularVelocity(), forward);
        rb->addTorque(forward * (-3000 * tilt - 300 * rate));
    }
};

class BikeTest : public PhysicsTest {
protected:
    // Both wheels sit at x = 0 and give no support against tipping sideways, hence the RollKeeper.
    BikeTest() {
        floor();
        GameObject& bike = object("bike", {0, 0.9f, 0});
        bike.addComponent<BoxCollider>()->setSize({0.4f, 0.6f, 1.6f});
        body = bike.addComponent<Rigidbody>();
        body->setMass(200);
        bike.addComponent<RollKeeper>();
        for (float z : {-0.7f, 0.7f}) {
            GameObject& o = object(z > 0 ? "front" : "rear", {0, 0, 0}, &bike.transform());
            o.transform().setLocalPosition({0, -0.3f, z});
            auto* wheel = o.addComponent<WheelCollider>();
            wheel->radius = 0.35f;
            wheel->suspensionDistance = 0.2f;
            wheel->spring = 20000;
            wheel->damper = 2000;
            (z > 0 ? front : rear) = wheel;
        }
    }
    // Cosine of the lean from vertical: 1 is upright, 0.98 about 11 degrees and 0.9 about 26, the
    // looser limit used in the turn.
    float upright() const { return glm::dot(body->transform().up(), axis::up); }

    Rigidbody* body;
    WheelCollider* front = nullptr;
    WheelCollider* rear = nullptr;
};

TEST_F(BikeTest, TwoInlineWheelsRideStraightAndSteer) {
    steps(60);
    EXPECT_GT(upright(), 0.99f);
    rear->motorTorque = 150;
    steps(180);
    EXPECT_GT(glm::dot(body->velocity(), axis::forward), 4);
    EXPECT_GT(upright(), 0.98f);
    EXPECT_NEAR(body->transform().position().x, 0, 0.2f);

    front->steerAngle = 10;
    steps(90);
    EXPECT_GT(body->transform().forward().x, 0.2f) << "turned right";
    EXPECT_GT(upright(), 0.9f);

    front->steerAngle = 0;
    // The motor torque must be cleared by hand, or the rear wheel would go on driving against its
    // brake.
    rear->motorTorque = 0;
    rear->brakeTorque = 400;
    front->brakeTorque = 400;
    steps(240);
    EXPECT_LT(glm::length(body->velocity()), 0.1f);
    EXPECT_GT(upright(), 0.98f);
}

} // namespace
} // namespace rr::test
