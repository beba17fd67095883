// The graphics quality: chosen from the driver when nothing is stored, the player's stored
// choice otherwise, and what each level spends.
#include <gtest/gtest.h>

#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/render/FrameRateGovernor.h"
#include "engine/render/GraphicsQuality.h"

namespace rr {
namespace {

// Checks how a quality level is settled and what follows from it. A stored number that names a
// level wins; otherwise the renderer's name decides, with software rasterisers getting the low
// level, and the level picks the settings. The governor tested at the end works separately: it
// takes frame times and a ceiling, and moves the picture's share up or down a step per second of
// frames. It keeps its state between calls, so its expectations build on one another in order.
TEST(GraphicsQuality, AutomaticChoiceFollowsTheRasteriser) {
    // The Radeon name mentions LLVM just as the llvmpipe one does, yet must come out High, so a
    // match on LLVM alone would be too wide.
    const std::pair<const char*, GraphicsQuality> drivers[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", GraphicsQuality::Low},
        {"softpipe", GraphicsQuality::Low},
        {"Google SwiftShader", GraphicsQuality::Low},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", GraphicsQuality::High},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", GraphicsQuality::High},
        {"", GraphicsQuality::High},
    };
    MemoryPrefsStore prefs;
    for (const auto& [name, expected] : drivers) {
        SCOPED_TRACE(name);
        EXPECT_EQ(automaticQuality(name), expected);
        EXPECT_EQ(effectiveQuality(prefs, name), expected) << "nothing stored: the automatic choice";
    }
}

TEST(GraphicsQuality, StoredChoiceWinsAndNonsenseMeansAutomatic) {
    const std::pair<int, GraphicsQuality> stored[] = {
        {1, GraphicsQuality::Low},       {2, GraphicsQuality::Medium},    {3, GraphicsQuality::High},
        {0, GraphicsQuality::Automatic}, {4, GraphicsQuality::Automatic}, {-1, GraphicsQuality::Automatic},
    };
    for (const auto& [value, expected] : stored) {
        SCOPED_TRACE(value);
        MemoryPrefsStore prefs;
        prefs.setInt("GraphicsQuality", value);
        EXPECT_EQ(storedQuality(prefs), expected);
        const GraphicsQuality onSoftware = effectiveQuality(prefs, "llvmpipe");
        // A stored level stands even on a software renderer: 3 stays High on llvmpipe, while 0, 4
        // and -1 fall back to the automatic Low.
        EXPECT_EQ(onSoftware, expected == GraphicsQuality::Automatic ? GraphicsQuality::Low : expected);
    }
}

TEST(GraphicsQuality, OnlyTheAutomaticQualityOnAGraphicsCardFollowsTheFrameRate) {
    const struct {
        int stored;
        const char* driver;
        // True needs both: no level fixed by the player (0 stored) and a driver that is not a
        // software renderer.
        bool follows;
    } cases[] = {
        {0, "AMD Radeon RX 6600 (radeonsi, navi23)", true}, {0, "llvmpipe (LLVM 15.0.6, 256 bits)", false},
        {3, "AMD Radeon RX 6600 (radeonsi, navi23)", false}, {1, "llvmpipe (LLVM 15.0.6, 256 bits)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " on " + c.driver);
        MemoryPrefsStore prefs;
        prefs.setInt("GraphicsQuality", c.stored);
        EXPECT_EQ(followsFrameRate(prefs, c.driver), c.follows);
    }
}

TEST(GraphicsQuality, EachLevelSpendsNoLessThanTheOneBelow) {
    const QualitySettings low = qualitySettings(GraphicsQuality::Low);
    const QualitySettings medium = qualitySettings(GraphicsQuality::Medium);
    const QualitySettings high = qualitySettings(GraphicsQuality::High);
    EXPECT_LT(low.shadowMapSize, medium.shadowMapSize);
    EXPECT_LT(medium.shadowMapSize, high.shadowMapSize);
    EXPECT_LT(low.shadowDistance, medium.shadowDistance);
    EXPECT_LT(medium.shadowDistance, high.shadowDistance);
    for (const QualitySettings* q : {&low, &medium, &high})
        EXPECT_EQ(q->renderScale, 1.0f) << "full size: a smaller picture's stretch costs what it saves";
    EXPECT_LE(low.cloudOctaves, medium.cloudOctaves);
    EXPECT_LE(medium.cloudOctaves, high.cloudOctaves);
    EXPECT_TRUE(high.smoothTextures && high.softShadows);
    EXPECT_EQ(qualitySettings(GraphicsQuality::Automatic), high) << "only a resolved level is drawn";
}

// Runs `windows` whole seconds of frames of 1 / `fps` s (fps a power of two, so that the
// seconds add up exactly) through the governor.
float runFor(FrameRateGovernor& g, int fps, int windows, float ceiling) {
    // Starts from the present scale, so a call with no windows returns it unchanged.
    float scale = g.scale();
    for (int i = 0; i < fps * windows; ++i) scale = g.frame(1.0f / static_cast<float>(fps), ceiling);
    return scale;
}

TEST(FrameRateGovernor, SlowFramesShrinkThePictureAndFastOnesGrowItBack) {
    // One governor runs through the whole chain: 0.67 less a step of 0.1 is 0.57, ten more slow
    // seconds stop at the floor of 0.5, one fast second brings 0.6, and the next step is cut from
    // 0.7 to the ceiling of 0.67.
    FrameRateGovernor g;
    EXPECT_FLOAT_EQ(runFor(g, 64, 5, 0.67f), 0.67f) << "64 fps holds the quality's own share";
    EXPECT_NEAR(runFor(g, 8, 1, 0.67f), 0.57f, 1e-4f) << "one step per slow second";
    EXPECT_FLOAT_EQ(runFor(g, 8, 10, 0.67f), FrameRateGovernor::kFloor) << "never below half";
    EXPECT_NEAR(runFor(g, 128, 1, 0.67f), 0.6f, 1e-4f) << "one step back per fast second";
    EXPECT_FLOAT_EQ(runFor(g, 128, 10, 0.67f), 0.67f) << "never above the quality's share";
    EXPECT_FLOAT_EQ(g.frame(0, 0.67f), 0.67f) << "a frame of no time changes nothing";
    EXPECT_FLOAT_EQ(g.frame(1.0f / 64, 0.5f), 0.5f) << "a lower quality caps it at once";
}

} // namespace
} // namespace rr
