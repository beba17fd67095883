#pragma once
#include <string_view>

namespace rr {

class PrefsStore;

// How much the renderer spends per frame. The player's choice is stored under
// "GraphicsQuality": 1 low, 2 medium, 3 high; 0 (the value of a missing key) and anything
// else lets the renderer choose from the graphics driver.
enum class GraphicsQuality { Automatic = 0, Low = 1, Medium = 2, High = 3 };

inline constexpr std::string_view kGraphicsQualityKey = "GraphicsQuality";

// What one quality level draws.
struct QualitySettings {
    int shadowMapSize;     // texels along each side of the shadow map
    float shadowDistance;  // metres in front of the camera; the light's own distance caps it
    float renderScale;     // the world is drawn at this fraction of the window's size, then scaled up
    int cloudOctaves;      // noise layers of the sky's clouds (0: none)
    bool smoothTextures;   // blend between mipmap levels (trilinear) rather than pick the nearest
    bool softShadows;      // blend the four nearest shadow-map texels rather than take one
    bool operator==(const QualitySettings&) const = default;
};

QualitySettings qualitySettings(GraphicsQuality quality);

// Software rasterisers (Mesa's llvmpipe and softpipe, SwiftShader) fill every pixel on the
// CPU; they get the low level, every real GPU the high one.
bool isSoftwareRenderer(std::string_view glRenderer);
GraphicsQuality automaticQuality(std::string_view glRenderer);

// The stored choice, or the automatic one when none (or no valid one) is stored.
GraphicsQuality storedQuality(const PrefsStore& prefs);
GraphicsQuality effectiveQuality(const PrefsStore& prefs, std::string_view glRenderer);

// Whether the share of the window's pixels the world is drawn at follows the frame rate
// (FrameRateGovernor): under the automatic quality on a graphics card. A software rasteriser
// spends about as much stretching a smaller picture over the window as it saves filling it,
// so there every quality draws at full size.
bool followsFrameRate(const PrefsStore& prefs, std::string_view glRenderer);

} // namespace rr
