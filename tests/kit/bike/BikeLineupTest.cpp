// The six shipped bikes ride differently: on a long flat road at full throttle their top speeds
// and their pulls from a standstill to 100 km/h come in the order tools/levels/bikes.py tunes
// them (gearing for the top speed, power against weight for the pull).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/kit/bike/BikeRig.h"

namespace rr {
namespace {

struct Measured {
    float topSpeed = 0;      // km/h
    float toHundred = -1;    // seconds from a standstill
};

Measured fullThrottle(const std::string& file) {
    test::BikeRig rig;
    rig.flatGround();
    for (int i = 50; i < 100; ++i) rig.slab("Ground", {0, 0, -40.0f + 20.0f * i}, {40, 1, 20});  // 2 km in all
    GameObject& o = rig.spawnBike({0, 0.2f, -30}, 0, "templates/bikes/" + file + ".json");
    auto* bike = o.getComponent<BikeController>();
    Measured m;
    if (!bike) return m;
    rig.run(0.5f);  // settle on the suspension
    float t = 0;
    rig.run(40, [&] {
        bike->input.throttle = o.transform().position().z < 1900 ? 1.0f : 0.0f;
        t += 1.0f / 60;
        if (m.toHundred < 0 && bike->speedKmh() >= 100) m.toHundred = t;
        m.topSpeed = std::max(m.topSpeed, bike->speedKmh());
    });
    EXPECT_FALSE(bike->crashed()) << file;
    EXPECT_TRUE(rig.posesFinite) << file;
    return m;
}

TEST(BikeLineup, TopSpeedsAndPullsComeInTheTunedOrder) {
    const std::vector<std::string> bikes = {"sprint_250", "mud_scout",   "iron_bull",
                                            "jade_racer", "polar_storm", "solar_flare"};
    // Slowest first, by bike index.
    const std::vector<int> topSpeedOrder = {1, 0, 2, 4, 3, 5};
    const std::vector<int> pullOrder = {2, 4, 0, 1, 3, 5};  // slowest to 100 km/h first
    std::vector<Measured> m;
    for (const std::string& b : bikes) m.push_back(fullThrottle(b));
    for (size_t i = 1; i < topSpeedOrder.size(); ++i) {
        const Measured& slower = m[static_cast<size_t>(topSpeedOrder[i - 1])];
        const Measured& faster = m[static_cast<size_t>(topSpeedOrder[i])];
        EXPECT_GT(faster.topSpeed, slower.topSpeed + 3)
            << bikes[static_cast<size_t>(topSpeedOrder[i])] << " against " << bikes[static_cast<size_t>(topSpeedOrder[i - 1])];
    }
    for (size_t i = 1; i < pullOrder.size(); ++i) {
        const Measured& slower = m[static_cast<size_t>(pullOrder[i - 1])];
        const Measured& quicker = m[static_cast<size_t>(pullOrder[i])];
        ASSERT_GT(quicker.toHundred, 0) << bikes[static_cast<size_t>(pullOrder[i])] << " never reached 100 km/h";
        EXPECT_LT(quicker.toHundred, slower.toHundred - 0.05f)
            << bikes[static_cast<size_t>(pullOrder[i])] << " against " << bikes[static_cast<size_t>(pullOrder[i - 1])];
    }
    // Every bike is quick enough for the levels and none outruns what their straights allow.
    for (size_t i = 0; i < m.size(); ++i) {
        EXPECT_GT(m[i].topSpeed, 130) << bikes[i];
        EXPECT_LT(m[i].topSpeed, 200) << bikes[i];
        EXPECT_LT(m[i].toHundred, 9) << bikes[i];
    }
}

} // namespace
} // namespace rr
