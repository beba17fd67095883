// Particle systems keep their state without a window: playing and stopping, emission over
// scaled time, bursts per cycle, lifetimes, gravity, and standing still at time scale 0.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/ParticleSystem.h"
#include "tests/support/TestWorld.h"

namespace rr {
namespace {

// Drives particle systems through a test world's frames and reads back their counts, positions and
// cycle time. A test describes its system in a callback, which make runs while the world is
// batching, then advances time in frames of 1/60 s and compares totals. Because make gives
// particles a life of 100 s unless the callback shortens it, a count is often simply the number
// emitted so far.
struct Particles : ::testing::Test {
    test::TestWorld w;

    ParticleSystem& make(const std::function<void(ParticleSystem&)>& setUp) {
        // Fields are set before the component wakes, the way a scene file sets them.
        w->beginBatch();
        GameObject& o = w->createObject("fx");
        auto* ps = o.addComponent<ParticleSystem>();
        ps->startLifetime = 100;
        setUp(*ps);
        w->endBatch();
        return *ps;
    }
    // Rounds to the nearest whole frame at 60 a second, so 0.25 s is 15 frames. The added half
    // keeps a product such as 23.9999 from being cut to 23.
    void seconds(float s) { w.frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

TEST_F(Particles, PlaysWhenEnabledAndStopsEmittingOnStop) {
    ParticleSystem& ps = make([](ParticleSystem& p) {
        p.rateOverTime = 20;
        p.startLifetime = 0.5f;
    });
    EXPECT_TRUE(ps.isPlaying());
    seconds(0.4f);
    // About 8: 0.4 s at 20 a second, and none has reached its life of 0.5 s.
    const int alive = ps.particleCount();
    EXPECT_GT(alive, 0);

    ps.stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.isAlive()) << "particles already emitted live out their lives";
    w.frames(1);
    EXPECT_LE(ps.particleCount(), alive);
    seconds(0.6f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isAlive());

    ps.play();
    EXPECT_TRUE(ps.isPlaying());
    seconds(0.25f);
    EXPECT_GT(ps.particleCount(), 0);
}

TEST_F(Particles, DisabledSystemsDoNotPlayUntilEnabled) {
    // Only playOnAwake is turned off here; with no call to play(), a whole second leaves the count
    // at 0.
    ParticleSystem& ps = make([](ParticleSystem& p) { p.playOnAwake = false; });
    EXPECT_FALSE(ps.isPlaying());
    seconds(1);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(Particles, EmitsAtItsRateOnScaledTimeTimesSimulationSpeed) {
    struct Case {
        float rate, simulationSpeed, timeScale;
        int expected;
    };
    const Case cases[] = {{30, 1, 1, 30}, {30, 2, 1, 60}, {30, 1, 0.5f, 15}, {30, 1, 0, 0}, {0, 1, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << " speed " << c.simulationSpeed << " scale " << c.timeScale);
        ParticleSystem& ps = make([&](ParticleSystem& p) {
            p.rateOverTime = c.rate;
            p.simulationSpeed = c.simulationSpeed;
        });
        // The world's clock is shared by the cases, so each sets its own scale. The expected count
        // is rate x speed x scale over one second, such as 30 x 1 x 0.5 = 15.
        w->time().timeScale = c.timeScale;
        seconds(1);
        EXPECT_NEAR(ps.particleCount(), c.expected, 1);
        w->destroy(ps.gameObject());
        w.frames(1);
    }
}

TEST_F(Particles, BurstsFireOnceEachCycle) {
    ParticleSystem& looping = make([](ParticleSystem& p) {
        p.rateOverTime = 0;
        p.duration = 1;
        p.bursts = {{0, 5}, {0.5f, 7}};
    });
    ParticleSystem& once = make([](ParticleSystem& p) {
        p.rateOverTime = 0;
        p.duration = 1;
        p.looping = false;
        p.bursts = {{0, 5}, {0.5f, 7}};
    });
    w.frames(1);
    EXPECT_EQ(looping.particleCount(), 5);
    seconds(0.6f);
    EXPECT_EQ(looping.particleCount(), 12);
    EXPECT_EQ(once.particleCount(), 12);
    // After this about 1.6 s have passed: the looping system is 0.6 s into its second cycle and
    // has fired 5 + 7 again, 24 in all.
    seconds(1);
    EXPECT_EQ(looping.particleCount(), 24);
    EXPECT_EQ(once.particleCount(), 12);
    EXPECT_FALSE(once.isPlaying()) << "a cycle that does not loop ends";
    EXPECT_TRUE(looping.isPlaying());
}

TEST_F(Particles, ParticlesFallAndDieAtTheEndOfTheirLife) {
    ParticleSystem& ps = make([](ParticleSystem& p) {
        p.playOnAwake = false;
        p.startSpeed = 0;
        p.shapeRadius = 0;
        p.gravityModifier = 1;
        p.startLifetime = 1.1f;
    });
    // emit works on a system that is not playing, and with no speed and no radius gravity alone
    // moves the particle.
    ps.emit(1);
    seconds(1);
    ASSERT_EQ(ps.particleCount(), 1);
    EXPECT_NEAR(ps.particles()[0].position.y, -9.81f / 2, 0.15f);  // g t^2 / 2
    seconds(0.2f);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(Particles, StandStillAtTimeScaleZero) {
    ParticleSystem& ps = make([](ParticleSystem& p) {
        p.rateOverTime = 50;
        p.gravityModifier = 1;
    });
    seconds(0.5f);
    // A copy, to hold against the live list later. The positions must match exactly, since a time
    // step scaled to 0 adds nothing.
    const std::vector<Particle> before = ps.particles();
    const float cycle = ps.time();
    w->time().timeScale = 0;
    seconds(1);
    ASSERT_EQ(ps.particleCount(), static_cast<int>(before.size()));
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(ps.particles()[i].position, before[i].position);
    EXPECT_EQ(ps.time(), cycle);
}

TEST_F(Particles, NeverMoreThanMaxParticles) {
    ParticleSystem& ps = make([](ParticleSystem& p) {
        p.rateOverTime = 1000;
        p.maxParticles = 40;
        p.bursts = {{0, 100}};
    });
    seconds(1);
    EXPECT_EQ(ps.particleCount(), 40);
}

} // namespace
} // namespace rr
