#pragma once
// How scene files spell the renderer's values: its enums by name, particle bursts, and
// materials as objects
//     {"preset": "daySky", "shader": "lit", "pattern": "checker", "transparent": false,
//      "color": [r, g, b, a], "textureOffset": [u, v], "textureScale": [u, v],
//      "colors": {"_TintColor": [r, g, b, a]}, "floats": {"_Rotation": 30}}
// with every member optional. A material starts from its preset ("default", "daySky" or
// "nightSky"), else from the default of its shader (the day sky for "sky"); "color" sets
// "_Color" and the texture members set "_MainTex". null means no material of its own.
#include <array>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/FieldCodec.h"

namespace rr {

// An enum written as one of its names.
template <class E, size_t N>
struct EnumNames {
    using Enum = E;
    const char* expected;
    std::array<std::pair<E, const char*>, N> names;
};

template <const auto& Table>
struct NamedEnumCodec : PlainValueCodec {
    using E = typename std::remove_cvref_t<decltype(Table)>::Enum;
    static void decode(const nlohmann::json& j, E& out, DecodeContext& ctx) {
        if (j.is_string())
            for (const auto& [value, name] : Table.names)
                if (j.get<std::string>() == name) {
                    out = value;
                    return;
                }
        ctx.expected(Table.expected, j);
    }
    static nlohmann::json encode(E v) {
        for (const auto& [value, name] : Table.names)
            if (value == v) return name;
        return nullptr;
    }
};

inline constexpr EnumNames<ShaderKind, 3> kShaderKindNames{
    "a shader (lit, unlit or sky)",
    {{{ShaderKind::Lit, "lit"}, {ShaderKind::Unlit, "unlit"}, {ShaderKind::Sky, "sky"}}}};
inline constexpr EnumNames<TexturePattern, kTexturePatternCount> kTexturePatternNames{
    "a texture pattern (none, checker, stripes, arrow, noise, asphalt, dirt, grass, wood, metal, concrete or water)",
    {{{TexturePattern::None, "none"},
      {TexturePattern::Checker, "checker"},
      {TexturePattern::Stripes, "stripes"},
      {TexturePattern::Arrow, "arrow"},
      {TexturePattern::Noise, "noise"},
      {TexturePattern::Asphalt, "asphalt"},
      {TexturePattern::Dirt, "dirt"},
      {TexturePattern::Grass, "grass"},
      {TexturePattern::Wood, "wood"},
      {TexturePattern::Metal, "metal"},
      {TexturePattern::Concrete, "concrete"},
      {TexturePattern::Water, "water"}}}};
inline constexpr EnumNames<CameraClearFlags, 3> kClearFlagsNames{
    "clear flags (skybox, solidColor or depth)",
    {{{CameraClearFlags::Skybox, "skybox"}, {CameraClearFlags::SolidColor, "solidColor"}, {CameraClearFlags::Depth, "depth"}}}};
inline constexpr EnumNames<FogMode, 3> kFogModeNames{
    "a fog mode (linear, exponential or exponentialSquared)",
    {{{FogMode::Linear, "linear"}, {FogMode::Exponential, "exponential"}, {FogMode::ExponentialSquared, "exponentialSquared"}}}};
inline constexpr EnumNames<TextAnchor, 9> kTextAnchorNames{
    "a text anchor (upperLeft, upperCenter, upperRight, middleLeft, middleCenter, middleRight, lowerLeft, "
    "lowerCenter or lowerRight)",
    {{{TextAnchor::UpperLeft, "upperLeft"},
      {TextAnchor::UpperCenter, "upperCenter"},
      {TextAnchor::UpperRight, "upperRight"},
      {TextAnchor::MiddleLeft, "middleLeft"},
      {TextAnchor::MiddleCenter, "middleCenter"},
      {TextAnchor::MiddleRight, "middleRight"},
      {TextAnchor::LowerLeft, "lowerLeft"},
      {TextAnchor::LowerCenter, "lowerCenter"},
      {TextAnchor::LowerRight, "lowerRight"}}}};

template <>
struct FieldCodec<ShaderKind> : NamedEnumCodec<kShaderKindNames> {};
template <>
struct FieldCodec<TexturePattern> : NamedEnumCodec<kTexturePatternNames> {};
template <>
struct FieldCodec<CameraClearFlags> : NamedEnumCodec<kClearFlagsNames> {};
template <>
struct FieldCodec<FogMode> : NamedEnumCodec<kFogModeNames> {};
template <>
struct FieldCodec<TextAnchor> : NamedEnumCodec<kTextAnchorNames> {};

// {"time": seconds, "count": n}, both optional.
template <>
struct FieldCodec<ParticleBurst> : PlainValueCodec {
    static void decode(const nlohmann::json& j, ParticleBurst& out, DecodeContext& ctx);
    static nlohmann::json encode(const ParticleBurst& b) { return {{"time", b.time}, {"count", b.count}}; }
};

template <>
struct FieldCodec<Material> : PlainValueCodec {
    static void decode(const nlohmann::json& j, Material& out, DecodeContext& ctx);
    static nlohmann::json encode(const Material& m);
};

// A material shared by whoever holds the pointer; copies of a template share it too.
template <>
struct FieldCodec<std::shared_ptr<Material>> : PlainValueCodec {
    static void decode(const nlohmann::json& j, std::shared_ptr<Material>& out, DecodeContext& ctx);
    static nlohmann::json encode(const std::shared_ptr<Material>& m);
};

} // namespace rr
