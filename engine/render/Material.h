#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace rr {

// How a material is drawn: lit by the scene's light, unlit (its colour as it is), or as the
// procedural sky behind everything.
enum class ShaderKind { Lit, Unlit, Sky };

// The procedural textures a lit or unlit material may carry in "_MainTex": greyscale markings
// (checker, stripes, arrow, noise) that "_Color" tints, and surfaces in their own colours
// (asphalt ... water) made from Perlin noise, which "_Color" leaves as they are when white.
enum class TexturePattern { None, Checker, Stripes, Arrow, Noise, Asphalt, Dirt, Grass, Wood, Metal, Concrete, Water };
inline constexpr size_t kTexturePatternCount = 12;

// The look of a surface: a shader, a procedural texture and named properties.
//
// Lit and unlit materials read "_Color" and "_TintColor" (both white unless set; the drawn
// colour is their product, and its alpha is the opacity of a transparent material) and the
// offset and scale of "_MainTex". The sky reads "_SkyColor", "_HorizonColor", "_GroundColor",
// "_SunSize", "_CloudCover", "_StarDensity", "_Exposure" and "_Rotation" (degrees about +Y),
// and carries the light it casts on a scene that takes its lighting from the sky:
// "_LightColor", "_LightIntensity" and "_AmbientColor" (see RenderSettings).
// Properties a shader does not read are kept and ignored.
class Material {
public:
    ShaderKind shader = ShaderKind::Lit;
    TexturePattern pattern = TexturePattern::None;
    // Blended over what is behind it, drawn after every opaque object, back to front.
    bool transparent = false;

    // A daytime sky: blue gradient, sun and clouds.
    static Material daySky();
    // A night sky: dark gradient, a pale moon and stars.
    static Material nightSky();

    // A colour never set reads white.
    Color getColor(std::string_view name) const;
    void setColor(std::string_view name, const Color& value);
    // A float never set reads `fallback`.
    float getFloat(std::string_view name, float fallback = 0) const;
    void setFloat(std::string_view name, float value);
    // A texture's offset reads (0, 0) and its scale (1, 1) until set.
    Vec2 getTextureOffset(std::string_view name) const;
    void setTextureOffset(std::string_view name, const Vec2& offset);
    Vec2 getTextureScale(std::string_view name) const;
    void setTextureScale(std::string_view name, const Vec2& scale);

    // "_Color" and "_MainTex", the properties most code touches.
    Color color() const { return getColor("_Color"); }
    void setColor(const Color& value) { setColor("_Color", value); }
    Vec2 mainTextureOffset() const { return getTextureOffset("_MainTex"); }
    void setMainTextureOffset(const Vec2& offset) { setTextureOffset("_MainTex", offset); }
    Vec2 mainTextureScale() const { return getTextureScale("_MainTex"); }
    void setMainTextureScale(const Vec2& scale) { setTextureScale("_MainTex", scale); }

    struct TextureTransform {
        Vec2 offset{0, 0};
        Vec2 scale{1, 1};
        bool operator==(const TextureTransform&) const = default;
    };
    // Every property set so far, in the order first set.
    const std::vector<std::pair<std::string, Color>>& colors() const { return colors_; }
    const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }
    const std::vector<std::pair<std::string, TextureTransform>>& textures() const { return textures_; }

    bool operator==(const Material&) const = default;

private:
    TextureTransform& texture(std::string_view name);
    const TextureTransform* findTexture(std::string_view name) const;

    std::vector<std::pair<std::string, Color>> colors_;
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, TextureTransform>> textures_;
};

// The colour a lit or unlit material is drawn with: "_Color" times "_TintColor".
Color drawnColor(const Material& material);

} // namespace rr
