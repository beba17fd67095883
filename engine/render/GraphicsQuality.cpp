/*
 * Turns the stored preference and the driver's renderer name into a quality level, and a level
 * into concrete settings. A valid stored choice wins; otherwise the renderer name decides.
 */
#include "engine/render/GraphicsQuality.h"

#include <array>

#include "engine/core/PrefsStore.h"

namespace rr {

QualitySettings qualitySettings(GraphicsQuality quality) {
    switch (quality) {
    case GraphicsQuality::Low:
        return {.shadowMapSize = 512, .shadowDistance = 40, .renderScale = 1, .cloudOctaves = 2,
                .smoothTextures = false, .softShadows = false};
    case GraphicsQuality::Medium:
        return {.shadowMapSize = 1024, .shadowDistance = 70, .renderScale = 1, .cloudOctaves = 3,
                .smoothTextures = false, .softShadows = true};
    case GraphicsQuality::Automatic:
    // Automatic leaves the switch here and gets the high settings, so callers wanting the driver's
    // say resolve it with effectiveQuality() first.
    case GraphicsQuality::High: break;
    }
    return {.shadowMapSize = 2048, .shadowDistance = 150, .renderScale = 1, .cloudOctaves = 5,
            .smoothTextures = true, .softShadows = true};
}

bool isSoftwareRenderer(std::string_view glRenderer) {
    constexpr std::array<std::string_view, 3> kSoftware{"llvmpipe", "softpipe", "SwiftShader"};
    for (std::string_view name : kSoftware)
        if (glRenderer.find(name) != std::string_view::npos) return true;
    return false;
}

GraphicsQuality automaticQuality(std::string_view glRenderer) {
    return isSoftwareRenderer(glRenderer) ? GraphicsQuality::Low : GraphicsQuality::High;
}

GraphicsQuality storedQuality(const PrefsStore& prefs) {
    const int v = prefs.getInt(kGraphicsQualityKey);
    // The range is checked before the cast, so a stored 7 or -1 becomes Automatic, just like the 0
    // of a missing key.
    return v >= 1 && v <= 3 ? static_cast<GraphicsQuality>(v) : GraphicsQuality::Automatic;
}

bool followsFrameRate(const PrefsStore& prefs, std::string_view glRenderer) {
    return storedQuality(prefs) == GraphicsQuality::Automatic && !isSoftwareRenderer(glRenderer);
}

GraphicsQuality effectiveQuality(const PrefsStore& prefs, std::string_view glRenderer) {
    const GraphicsQuality q = storedQuality(prefs);
    return q == GraphicsQuality::Automatic ? automaticQuality(glRenderer) : q;
}

} // namespace rr
