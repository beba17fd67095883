// What the gauges show for a speed, a gear and an engine speed.
#include <gtest/gtest.h>

#include "game/hud/HudGauges.h"

namespace rr {
namespace {

constexpr Color kGreen{0, 1, 0, 1}, kRed{1, 0, 0, 1}, kWhite{1, 1, 1, 1};

TEST(HudGauges, GearIndicatorByGearAndSpeed) {
    struct Case {
        int gear;
        float kmh;
        gauges::GearIndicator shown;
    };
    const Case cases[] = {
        {3, 1.0f, {"N", kWhite}},    // exactly 1 km/h is standing
        {3, 1.01f, {"3", kGreen}},
        {1, 40, {"1", kGreen}},
        {6, 180, {"6", kGreen}},
        {0, 20, {"R", kRed}},        // no forward gear while moving
        {-1, 3, {"R", kRed}},
        {-1, 0, {"N", kWhite}},
        {1, 0, {"N", kWhite}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gauges::gearIndicator(c.gear, c.kmh), c.shown) << "gear " << c.gear << " at " << c.kmh << " km/h";
}

TEST(HudGauges, SpeedFigureTruncatesTowardsZero) {
    const std::pair<float, const char*> cases[] = {{87.9f, "87"}, {0, "0"}, {0.99f, "0"}, {120, "120"}, {-3.7f, "-3"}};
    for (auto [kmh, figure] : cases) EXPECT_EQ(gauges::speedFigure(kmh), figure) << kmh;
}

TEST(HudGauges, NeedleTurnsADegreePerTwentyRpmWithinItsStops) {
    const std::pair<float, float> cases[] = {
        {0, -175}, {800, -135}, {3500, 0}, {5300, 90}, {6000, 90}, {-200, -180}};
    for (auto [rpm, angle] : cases) EXPECT_FLOAT_EQ(gauges::needleAngle(rpm), angle) << rpm << " rpm";
}

TEST(HudGauges, SteadyEngineIsTheLowestGearBelowTheUpshiftWithinIdleAndRedline) {
    const GearboxTuning box;  // 3.1 2.2 1.7 1.38 1.15 1.0, final drive 4, idle 800, redline 5500
    constexpr float r = 0.33f;
    // km/h at which a gear's engine speed reaches `rpm` on a wheel of radius r.
    const auto kmhAt = [&](int gear, float rpm) {
        return rpm / Gearbox::overallRatio(box, gear) / 60 * 2 * glm::pi<float>() * r * 3.6f;
    };
    struct Case {
        float kmh;
        int gear;
        float rpm;
    };
    const Case cases[] = {
        {0, 1, 800},                                       // standing: idle in first
        {-20, 1, 800},                                     // no speed backwards in the air
        {kmhAt(1, 3000), 1, 3000},
        {kmhAt(1, 5000) - 0.01f, 1, 5000},                 // just under the upshift: first still
        {kmhAt(1, 5000) + 0.01f, 2, 5000 * 2.2f / 3.1f},   // past it: second
        {kmhAt(6, 4700), 6, 4700},
        {kmhAt(6, 9000), 6, 5500},                         // past the top gear's reach: the redline
    };
    for (const Case& c : cases) {
        const gauges::EngineReading e = gauges::steadyEngine(box, r, c.kmh);
        EXPECT_EQ(e.gear, c.gear) << c.kmh << " km/h";
        EXPECT_NEAR(e.rpm, c.rpm, 2) << c.kmh << " km/h";
    }
    // Limits set the wrong way round hold the engine at idle.
    GearboxTuning odd;
    odd.redlineRpm = 500;
    EXPECT_FLOAT_EQ(gauges::steadyEngine(odd, r, 50).rpm, odd.idleRpm);
}

TEST(HudGauges, PathSpeedIsTheDistanceOverTheFrameTimeAndHoldsWhileNoTimePasses) {
    gauges::PathSpeed speed;
    struct Reading {
        Vec3 at;
        float frameTime;
        float kmh;
    };
    const Reading readings[] = {
        {{5, 5, 5}, 0.02f, 0},        // nothing to measure from yet
        {{5, 5, 5.2f}, 0.02f, 36},    // 10 m/s ahead
        {{5, 5.3f, 5.6f}, 0.02f, 90}, // 0.5 m along a climbing path: 25 m/s
        {{9, 9, 9}, 0, 90},           // paused: the figure stays (and a move then is no speed)
        {{9, 9, 9.5f}, 0.05f, 36},    // measured from where the pause left it
        // 10 m/s a frame at 1/60 s, 400 m out, where a float's rounding of the position shows.
        {{400, 9, 400}, 0, 36}, {{400, 9, 400 + 10 / 60.0f}, 1 / 60.0f, 36},
        {{400, 9, 400 + 20 / 60.0f}, 1 / 60.0f, 36}, {{400, 9, 400 + 30 / 60.0f}, 1 / 60.0f, 36},
    };
    for (const Reading& r : readings) {
        const float kmh = speed.read(r.at, r.frameTime);
        EXPECT_NEAR(kmh, r.kmh, 0.01f) << r.at.z << " in " << r.frameTime << " s";
        EXPECT_EQ(gauges::speedFigure(kmh), gauges::speedFigure(r.kmh)) << r.at.z << " in " << r.frameTime << " s";
    }
    // Put back far away: the jump reads as nothing, the figure stays, and the next frame measures on.
    speed.skip();
    EXPECT_NEAR(speed.read({-300, 9, 0}, 1 / 60.0f), 36, 0.01f);
    EXPECT_NEAR(speed.read({-300, 9, 0.2f}, 0.02f), 36, 0.01f);
}

} // namespace
} // namespace rr
