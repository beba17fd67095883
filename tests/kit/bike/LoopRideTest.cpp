// Bikes into loops: at the speed their run-up gives them they ride round and out on the far side,
// upright and moving, every bike round loops of 9 to 12 m too; too slow, they fall off the inside
// and come down without passing through the track.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/WheelCollider.h"
#include "tests/kit/bike/BikeRig.h"

namespace rr {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kEntryZ = 60;  // the run-up from z = 0
constexpr float kWidth = 4;

// A loop shape on the flat ground with its entry at (0, 0, kEntryZ), turned so that a bike
// riding along +Z meets it along its driving surface.
struct TestLoop {
    float radius;
    float offset;  // how far sideways the exit lies from the entry, along the loop's axis
    Quat turn;

    TestLoop(test::BikeRig& rig, float r, int segments = 64) : radius(r), offset(kWidth + 1) {
        // The loop's own entry heads along its +Z but climbs sideways as it turns: turned back
        // by that much, it starts along the run-up.
        const float sideways = offset / (2 * kPi);
        turn = fromEuler({0, -glm::degrees(std::atan2(sideways, radius)), 0});
        GameObject& o = rig.w->createObject("Loop");
        o.transform().setPositionAndRotation({0, 0, kEntryZ}, turn);
        auto* mesh = o.addComponent<MeshCollider>();
        mesh->setShape(ShapeKind::Loop);
        ShapeParams p;
        p.radius = radius;
        p.width = kWidth;
        p.lateralOffset = offset;
        p.segments = segments;
        mesh->setShapeParams(p);
    }

    // In the loop's own frame.
    Vec3 local(const Vec3& world) const { return glm::inverse(turn) * (world - Vec3(0, 0, kEntryZ)); }

    // Whether `world` lies past the driving surface, in the track or beyond it: across the
    // track's width at its angle round the loop, further from the loop's axis than the radius.
    bool pastTheSurface(const Vec3& world) const {
        const Vec3 p = local(world);
        float angle = std::atan2(p.z, radius - p.y);
        if (angle < 0) angle += 2 * kPi;
        const bool onTrack = std::abs(p.x - offset * angle / (2 * kPi)) < kWidth / 2;
        return onTrack && std::hypot(p.z, radius - p.y) > radius;
    }

    // Whether `world` lies more than `depth` into the track from its driving surface, within a
    // metre behind it: in the slab or just through it, not on the ground around the loop.
    bool intoTheTrack(const Vec3& world, float depth) const {
        const Vec3 p = local(world);
        float angle = std::atan2(p.z, radius - p.y);
        if (angle < 0) angle += 2 * kPi;
        const float out = std::hypot(p.z, radius - p.y) - radius;
        return std::abs(p.x - offset * angle / (2 * kPi)) < kWidth / 2 && out > depth && out < 1;
    }

    // Where the exit road runs: beyond the loop, in line with the loop's exit.
    bool onTheExitSide(const Vec3& world) const {
        const Vec3 exit = turn * Vec3(offset, 0, 0) + Vec3(0, 0, kEntryZ);
        return world.z > kEntryZ + radius + 5 && std::abs(world.x - exit.x) < kWidth && world.y < 1;
    }
};

// The garage's bikes and the reference, by their files' names under templates/bikes.
const char* const kBikes[] = {"reference_bike", "sprint_250", "iron_bull", "jade_racer", "mud_scout", "polar_storm",
                              "solar_flare"};

// Facets round a loop as the level generator lays them (tools/levels/loops.py).
int loopSegments(float radius) { return std::max(48, static_cast<int>(std::lround(radius * 12.8f))); }

std::string bikeFile(const char* name) { return std::string("templates/bikes/") + name + ".json"; }

struct LoopCase {
    std::string name;
    float radius;
    float approachKmh;  // held on the run-up; 0 for full throttle all the way
    bool roundAndOut;
    const char* bike = "reference_bike";
    int segments = 64;
};

class LoopRide : public ::testing::TestWithParam<LoopCase> {};

TEST_P(LoopRide, GoesRoundAtSpeedAndFallsOffTooSlowNeverThroughTheTrack) {
    const LoopCase& c = GetParam();
    test::BikeRig rig;
    rig.flatGround();
    const TestLoop loop(rig, c.radius, c.segments);
    auto* bike = rig.spawnBike({0, 0.2f, 0}, 0, bikeFile(c.bike)).getComponent<BikeController>();
    ASSERT_NE(bike, nullptr);
    rig.run(0.5f);

    float entrySpeed = 0, highest = 0;
    bool out = false, through = false, entered = false;
    float upright = 180, speedOut = 0;
    rig.run(14, [&] {
        const Vec3 pos = bike->transform().position();
        entered = entered || pos.z >= kEntryZ;
        if (!entered) entrySpeed = bike->speedKmh();
        // The run-up at its speed, then full throttle into the loop and through it.
        bike->input.throttle = entered || c.approachKmh <= 0 ? 1 : std::clamp((c.approachKmh - bike->speedKmh()) / 5, 0.0f, 1.0f);
        highest = std::max(highest, pos.y);
        Vec3 at;
        Quat q;
        for (WheelCollider* w : {bike->frontWheel.get(), bike->rearWheel.get()}) {
            w->getWorldPose(at, q);
            through = through || loop.pastTheSurface(at);
        }
        through = through || loop.pastTheSurface(pos + bike->transform().up() * 0.62f);
        if (!out && loop.onTheExitSide(pos)) {
            out = true;
            upright = bike::tiltAngle(bike->transform().rotation());
            speedOut = bike->speedKmh();
        }
    });
    EXPECT_FALSE(through) << "a wheel or the chassis went past the loop's surface";
    if (c.roundAndOut) {
        EXPECT_GT(highest, 2 * c.radius - 1) << "entered at " << entrySpeed << " km/h";
        EXPECT_TRUE(out) << "entered at " << entrySpeed << " km/h, highest " << highest << " m";
        EXPECT_LT(upright, 15);
        EXPECT_GT(speedOut, 30);
        EXPECT_FALSE(bike->crashed());
    } else {
        EXPECT_GT(highest, 1) << "it should at least have climbed into the loop";
        EXPECT_LT(highest, 2 * c.radius - 1) << "entered at " << entrySpeed << " km/h and still made the top";
        EXPECT_FALSE(out);
        EXPECT_LT(bike->transform().position().y, 2) << "it should have come down";
    }
}

// The reference bike into small loops, and every bike into big ones from the 60 m run-up a
// level gives them (about 75 km/h at the entry), laid with the level generator's facets.
std::vector<LoopCase> loopRides() {
    std::vector<LoopCase> cases{{"sixMetresFromAFullThrottleRunUp", 6, 0, true},
                                {"sevenMetresFromAFullThrottleRunUp", 7, 0, true},
                                {"eightMetresFromAFullThrottleRunUp", 8, 0, true},
                                {"sixMetresAtSeventy", 6, 70, true},
                                {"tenMetresAtThirty", 10, 30, false}};
    for (float radius : {9.0f, 10.0f, 12.0f})
        for (const char* bike : kBikes)
            cases.push_back({std::to_string(static_cast<int>(radius)) + "MetresFromAFullThrottleRunUp_" + bike, radius, 0,
                             true, bike, loopSegments(radius)});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Loops, LoopRide, ::testing::ValuesIn(loopRides()),
                         [](const auto& info) { return info.param.name; });

// However the bike meets a loop (off its centre line, turned a little, leaning, fast, or from a
// short run-up right at the start of a course, boosted), the loop gives it no energy: its speed
// and its height together (the speed it would have back down on the ground) never come to more
// than half as much again as its entry's, or a fall from the loop's top. A bike may leave the
// track over its edge and fly, but no higher than its speed carries it.
struct LoopEntry {
    const char* name;
    float runUp;        // metres from the spawn to the entry
    float sideways;     // spawn off the loop's centre line, m
    float heading;      // degrees off the run-up's line
    float lean;         // degrees rolled at the spawn
    float approachKmh;  // held on the run-up; 0 for full throttle all the way
    float kickKmh;      // the bike's speed along its heading at the spawn, as a boost pad gives
    float step = 0.02f; // the physics step, s: slow motion shortens it
};

class LoopEntries : public ::testing::TestWithParam<std::tuple<LoopEntry, const char*>> {};

TEST_P(LoopEntries, NeverGainEnergyFromTheLoop) {
    const LoopEntry& c = std::get<0>(GetParam());
    constexpr float kRadius = 6;
    test::BikeRig rig;
    rig.w->time().fixedDeltaTime = c.step;
    rig.flatGround();
    const TestLoop loop(rig, kRadius);
    GameObject& o = rig.spawnBike({c.sideways, 0.2f, kEntryZ - c.runUp}, c.heading, bikeFile(std::get<1>(GetParam())));
    o.transform().setRotation(fromEuler({0, c.heading, c.lean}));
    auto* bike = o.getComponent<BikeController>();
    ASSERT_NE(bike, nullptr);
    auto* body = o.getComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    if (c.kickKmh > 0) body->setVelocity(o.transform().rotation() * Vec3(0, 0, c.kickKmh / 3.6f));

    float entrySpeed = c.kickKmh, fastest = 0;
    bool entered = false;
    rig.run(14, [&] {
        const Vec3 pos = bike->transform().position();
        entered = entered || pos.z >= kEntryZ;
        const float speed = bike->speedKmh();
        if (!entered) entrySpeed = std::max(entrySpeed, speed);
        bike->input.throttle = entered || c.approachKmh <= 0 ? 1 : std::clamp((c.approachKmh - speed) / 5, 0.0f, 1.0f);
        // Round the loop and just out of it; the run-up and the exit road are the motor's.
        const bool inTheLoop = entered && pos.z < kEntryZ + kRadius + 5 && std::abs(pos.x) < 15 && pos.y > -1;
        const Vec3 v = body->velocity();
        if (inTheLoop) fastest = std::max(fastest, 3.6f * std::sqrt(glm::dot(v, v) + 2 * 9.81f * std::max(pos.y, 0.0f)));
    });
    // A fall from the top of the loop, at the least.
    const float fall = 3.6f * std::sqrt(2 * 9.81f * 2 * kRadius);
    EXPECT_LT(fastest, 1.5f * std::max(entrySpeed, fall)) << "entered at " << entrySpeed << " km/h";
}

INSTANTIATE_TEST_SUITE_P(Loops, LoopEntries,
                         ::testing::Combine(::testing::Values(LoopEntry{"straightIn", 60, 0, 0, 0, 0, 0},
                                           LoopEntry{"rightAtTheStart", 5, 0, 0, 0, 0, 0},
                                           LoopEntry{"fromAStandstillInIt", 0.5f, 0, 0, 0, 0, 0},
                                           LoopEntry{"offCentre", 60, 1.2f, 0, 0, 0, 0},
                                           LoopEntry{"offCentreAtTheStart", 8, 1.5f, 0, 0, 0, 0},
                                           LoopEntry{"turnedRight", 60, 0, 5, 0, 0, 0},
                                           LoopEntry{"turnedLeftAtTheStart", 10, 0, -6, 0, 0, 0},
                                           LoopEntry{"leaning", 30, 0, 0, 8, 0, 0},
                                           LoopEntry{"slow", 60, 0, 0, 0, 30, 0},
                                           LoopEntry{"boostedAt110", 10, 0, 0, 0, 0, 110},
                                           LoopEntry{"boostedAt140", 10, 0, 0, 0, 0, 140},
                                           LoopEntry{"boostedAt180", 10, 0, 0, 0, 0, 180},
                                           LoopEntry{"boostedOffCentreAndTurned", 10, 0.8f, 4, 0, 0, 140},
                                           LoopEntry{"boostedLeaning", 10, 0, 0, 6, 0, 140},
                                           LoopEntry{"boostedAt250", 10, 0, 0, 0, 0, 250},
                                           LoopEntry{"boostedAt250Turned", 10, 0.5f, 8, 0, 0, 250},
                                           LoopEntry{"boostedAt200LeaningHard", 10, 0, 0, 15, 0, 200},
                                           LoopEntry{"boostedAt90OffCentre", 3, -1.5f, -3, 4, 0, 90},
                                           LoopEntry{"intoTheExitBackwards", -20, 4.9f, 180, 0, 0, 140},
                                           LoopEntry{"onToTheTrackEdge", 10, 2.2f, 0, 0, 0, 140},
                                           LoopEntry{"acrossTheMouth", 10, -6, 40, 0, 0, 120},
                                           LoopEntry{"boostedAt300", 10, 0, 0, 0, 0, 300},
                                           LoopEntry{"inSlowMotion", 60, 0, 0, 0, 0, 0, 0.004f},
                                           LoopEntry{"boostedInSlowMotion", 10, 0, 0, 0, 0, 140, 0.004f},
                                           LoopEntry{"boostedInDeepSlowMotion", 10, 0, 0, 0, 0, 140, 0.001f}),
                                            ::testing::ValuesIn(kBikes)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
                         });

// Each bike into a loop far too slowly, the rider holding that speed: it climbs part of the way,
// falls back off the inside and comes down. Its chassis never goes into the track, however it
// tumbles, nor a wheel more than a tyre's squash while it rides (a crashed bike lying on its back
// under the edge of the loop's mouth may show a wheel in the slab until it is put back), and it
// never ends inside the track or under it.
struct SlowEntry {
    const char* name;
    float radius;
    float kmh;          // held on the run-up and in the loop; 0 for full throttle
    float runUp = 60;   // metres from a standstill to the entry
};

class SlowLoops : public ::testing::TestWithParam<std::tuple<SlowEntry, const char*>> {};

TEST_P(SlowLoops, FallOffTheInsideAndComeDown) {
    const SlowEntry& c = std::get<0>(GetParam());
    test::BikeRig rig;
    rig.flatGround();
    const TestLoop loop(rig, c.radius, loopSegments(c.radius));
    GameObject& o = rig.spawnBike({0, 0.2f, kEntryZ - c.runUp}, 0, bikeFile(std::get<1>(GetParam())));
    auto* bike = o.getComponent<BikeController>();
    ASSERT_NE(bike, nullptr);

    float highest = 0;
    bool chassisIn = false, wheelThrough = false, fallen = false;
    rig.run(14, [&] {
        const Vec3 pos = bike->transform().position();
        // Once it falls back, the rider lets go of the throttle and brakes.
        fallen = fallen || (highest > 1 && pos.y < highest - 1);
        const float hold = c.kmh > 0 ? std::clamp((c.kmh - bike->speedKmh()) / 5, 0.0f, 1.0f) : 1.0f;
        bike->input.throttle = fallen ? 0 : hold;
        bike->input.brake = fallen ? 1 : 0;
        highest = std::max(highest, pos.y);
        Vec3 at;
        Quat q;
        for (WheelCollider* w : {bike->frontWheel.get(), bike->rearWheel.get()}) {
            w->getWorldPose(at, q);
            wheelThrough = wheelThrough || (!bike->crashed() && loop.intoTheTrack(at, 0.25f));
        }
        chassisIn = chassisIn || loop.intoTheTrack(pos + bike->transform().up() * 0.62f, 0);
    });
    const Vec3 end = bike->transform().position();
    EXPECT_FALSE(chassisIn) << "the chassis went into the track";
    EXPECT_FALSE(wheelThrough) << "a wheel went through the track";
    EXPECT_GT(highest, 1) << "it should at least have climbed into the loop";
    // Held slow it falls off well short of the top; from a short run-up at full throttle it may
    // come close to it, but nothing throws it higher.
    if (c.kmh > 0) EXPECT_LT(highest, 2 * c.radius - 1) << "it made the top at " << c.kmh << " km/h";
    else EXPECT_LT(highest, 2 * c.radius + 0.5f) << "it was thrown up";
    EXPECT_FALSE(loop.onTheExitSide(end)) << "it went round";
    EXPECT_LT(end.y, c.radius / 2) << "it should have come down";
    EXPECT_GT(end.y, -1) << "it went through the ground";
    EXPECT_FALSE(loop.intoTheTrack(end + bike->transform().up() * 0.62f, 0)) << "it ended inside the track";
}

INSTANTIATE_TEST_SUITE_P(Loops, SlowLoops,
                         ::testing::Combine(::testing::Values(SlowEntry{"sixMetresAt25", 6, 25},
                                                              SlowEntry{"sixMetresAt35", 6, 35},
                                                              SlowEntry{"twelveMetresAt25", 12, 25},
                                                              SlowEntry{"twelveMetresAt35", 12, 35},
                                                              SlowEntry{"twelveMetresAt45", 12, 45},
                                                              SlowEntry{"twelveMetresAt55", 12, 55},
                                                              SlowEntry{"tenMetresFromAThirtyMetreRunUp", 10, 0, 30},
                                                              SlowEntry{"twelveMetresFromAFortyMetreRunUp", 12, 0, 40}),
                                            ::testing::ValuesIn(kBikes)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
                         });

} // namespace
} // namespace rr
