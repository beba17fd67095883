// The automatic gearbox and engine, on their own.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "kit/bike/Gearbox.h"

namespace rr {
namespace {

constexpr float kDt = 0.02f;

// Wheel rpm of a 0.33 m wheel at `kmh`.
float wheelRpm(float kmh) { return kmh / 3.6f / (2 * 3.14159265f * 0.33f) * 60; }

// Runs the gearbox for `seconds` with the wheel at `kmh`.
Gearbox::Shift hold(Gearbox& g, const GearboxTuning& s, float kmh, float seconds, float throttle = 1, bool reverse = false) {
    Gearbox::Shift last = Gearbox::Shift::None;
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i)
        if (auto shift = g.update(s, wheelRpm(kmh), throttle, reverse, kDt); shift != Gearbox::Shift::None) last = shift;
    return last;
}

TEST(Gearbox, ShiftsUpThroughTheGearsAndBackDownWithRoomBetween) {
    GearboxTuning s;
    Gearbox g;
    g.reset(s);
    std::vector<int> gears;
    for (float kmh = 0; kmh <= 170; kmh += 1) {
        hold(g, s, kmh, 0.2f);
        if (gears.empty() || gears.back() != g.gear()) gears.push_back(g.gear());
        EXPECT_LE(g.rpm(), s.redlineRpm);
        EXPECT_GE(g.rpm(), s.idleRpm);
    }
    EXPECT_EQ(gears, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // Speeds between the shift points hold their gear both ways: no hunting.
    for (float kmh = 170; kmh >= 0; kmh -= 1) {
        const int before = g.gear();
        hold(g, s, kmh, 0.2f);
        EXPECT_LE(g.gear(), before) << "an upshift while slowing at " << kmh;
        if (g.gear() < before) {
            EXPECT_LT(wheelRpm(kmh) * Gearbox::overallRatio(s, g.gear()), s.upshiftRpm);
        }
    }
    EXPECT_EQ(g.gear(), 1);
}

// Ratios so far apart that an upshift at the upshift point lands below the downshift point.
struct WideRatios {
    const char* name;
    std::vector<float> ratios;
};
void PrintTo(const WideRatios& r, std::ostream* os) { *os << r.name; }

class WideGears : public ::testing::TestWithParam<WideRatios> {};

// Every steady speed up to where the top gear reaches its upshift point, arrived at from a
// standstill and from the top speed: the gearbox settles on one gear there and stays in it, and
// the engine turns below the upshift point in any gear it can still leave upwards.
TEST_P(WideGears, SettleOnOneGearAtEverySteadySpeed) {
    GearboxTuning s;
    s.ratios = GetParam().ratios;
    const int top = static_cast<int>(s.ratios.size());
    const float topKmh = 0.98f * s.upshiftRpm / Gearbox::overallRatio(s, top) / wheelRpm(1);
    for (float kmh = 2; kmh <= topKmh; kmh += 2) {
        for (float from : {0.0f, topKmh}) {
            Gearbox g;
            g.reset(s);
            if (from > 0) hold(g, s, from, 2, 0.5f);
            for (int i = 1; i <= 100; ++i) hold(g, s, from + (kmh - from) * static_cast<float>(i) / 100, kDt, 0.5f);
            hold(g, s, kmh, 1, 0.5f);  // catching up with the speed
            int shifts = 0;
            for (int i = 0; i < 100; ++i) shifts += g.update(s, wheelRpm(kmh), 0.5f, false, kDt) != Gearbox::Shift::None;
            EXPECT_EQ(shifts, 0) << kmh << " km/h, coming from " << from << ": the gears alternate";
            if (g.gear() < top) {
                EXPECT_LT(g.rpm(), s.upshiftRpm) << kmh << " km/h in gear " << g.gear() << ", coming from " << from;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Gearbox, WideGears,
                         ::testing::Values(WideRatios{"twoFarApart", {3.1f, 1.2f}},
                                           WideRatios{"threeEvenlyFar", {4.0f, 1.6f, 0.64f}},
                                           WideRatios{"closeThenFar", {3.0f, 2.6f, 1.0f, 0.9f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Gearbox, NoDriveWhileShiftingAndTheLimiterCutsAtTheRedline) {
    GearboxTuning s;
    Gearbox g;
    g.reset(s);
    hold(g, s, 30, 1);
    EXPECT_GT(g.wheelTorque(s, 1, 8), 0);
    EXPECT_FLOAT_EQ(g.wheelTorque(s, 0, 8), 0);
    // Just past the first upshift: the gap.
    float kmh = 30;
    while (g.gear() == 1) g.update(s, wheelRpm(kmh += 0.5f), 1, false, kDt);
    EXPECT_TRUE(g.shifting());
    EXPECT_FLOAT_EQ(g.wheelTorque(s, 1, kmh / 3.6f), 0);
    hold(g, s, kmh, s.shiftTime + kDt);
    EXPECT_FALSE(g.shifting());
    EXPECT_GT(g.wheelTorque(s, 1, kmh / 3.6f), 0);

    EXPECT_FLOAT_EQ(Gearbox::torqueShare(s, s.redlineRpm), 0);
    EXPECT_FLOAT_EQ(Gearbox::torqueShare(s, s.redlineRpm + 500), 0);
    EXPECT_GT(Gearbox::torqueShare(s, s.idleRpm), 0.5f);
    EXPECT_FLOAT_EQ(Gearbox::torqueShare(s, (s.idleRpm + s.redlineRpm) / 2), 1);
}

TEST(Gearbox, ReverseOnlyFromAStandstillAndSlowlyAtThat) {
    GearboxTuning s;
    Gearbox g;
    g.reset(s);
    hold(g, s, 20, 0.5f, 0, true);  // rolling forwards: stays in a forward gear
    EXPECT_GT(g.gear(), 0);
    hold(g, s, 0, 0.5f, 1, true);
    EXPECT_EQ(g.gear(), -1);
    EXPECT_LT(g.wheelTorque(s, 1, 0), 0);
    EXPECT_FLOAT_EQ(g.wheelTorque(s, 1, -s.maxReverseSpeed), 0);
    hold(g, s, 0, 0.2f, 0, false);
    EXPECT_EQ(g.gear(), 1);
}

TEST(Gearbox, RevsWithTheThrottleAtAStandstillAndIgnoresNonsense) {
    GearboxTuning s;
    Gearbox g;
    g.reset(s);
    hold(g, s, 0, 1, 0);
    EXPECT_NEAR(g.rpm(), s.idleRpm, 1);
    hold(g, s, 0, 1, 1);
    EXPECT_GT(g.rpm(), s.idleRpm + 1000);  // the clutch slips

    g.update(s, std::nanf(""), std::nanf(""), false, std::nanf(""));
    g.update(s, INFINITY, 1, false, kDt);
    EXPECT_TRUE(std::isfinite(g.rpm()));
    EXPECT_TRUE(std::isfinite(g.wheelTorque(s, std::nanf(""), std::nanf(""))));
    EXPECT_LE(g.rpm(), s.redlineRpm);
}

} // namespace
} // namespace rr
