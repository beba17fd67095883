// The graphics quality: chosen from the driver when nothing is stored, the player's stored
// choice otherwise, and what each level spends.
#include <gtest/gtest.h>

#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/render/GraphicsQuality.h"

namespace rr {
namespace {

TEST(GraphicsQuality, AutomaticChoiceFollowsTheRasteriser) {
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
        EXPECT_EQ(onSoftware, expected == GraphicsQuality::Automatic ? GraphicsQuality::Low : expected);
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
    EXPECT_LT(low.renderScale, 1.0f);
    EXPECT_EQ(high.renderScale, 1.0f);
    EXPECT_LE(low.cloudOctaves, medium.cloudOctaves);
    EXPECT_LE(medium.cloudOctaves, high.cloudOctaves);
    EXPECT_TRUE(high.smoothTextures && high.softShadows);
    EXPECT_EQ(qualitySettings(GraphicsQuality::Automatic), high) << "only a resolved level is drawn";
}

} // namespace
} // namespace rr
