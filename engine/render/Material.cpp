/*
 * Keeps a material's properties in three small lists of name and value pairs, searched from the
 * front, and builds the two preset skies with the same setters. Getters answer a default for a
 * missing name without adding it; setters append a name on first use. Reading therefore never
 * changes a material, and comparing two materials also compares the order in which their
 * properties were first set.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace rr {

namespace {

// Null means the name was never set. The pointer leads into the list's own storage and goes stale
// when the list grows, so use it at once.
template <class V>
const V* findIn(const std::vector<std::pair<std::string, V>>& list, std::string_view name) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.first == name; });
    return it == list.end() ? nullptr : &it->second;
}

// Overwrites an existing entry in place, so a name appears once and keeps the position of its
// first set.
template <class V>
void setIn(std::vector<std::pair<std::string, V>>& list, std::string_view name, const V& value) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.first == name; });
    if (it == list.end()) list.emplace_back(std::string(name), value);
    else it->second = value;
}

} // namespace

Material Material::daySky() {
    Material m;
    m.shader = ShaderKind::Sky;
    m.setColor("_SkyColor", {0.22f, 0.45f, 0.85f, 1});
    m.setColor("_HorizonColor", {0.78f, 0.86f, 0.95f, 1});
    m.setColor("_GroundColor", {0.36f, 0.34f, 0.31f, 1});
    m.setFloat("_SunSize", 0.04f);
    m.setFloat("_CloudCover", 0.45f);
    // Stored although it is zero, so that it is listed in floats() and a caller's own fallback
    // cannot replace it.
    m.setFloat("_StarDensity", 0);
    m.setFloat("_Exposure", 1);
    m.setFloat("_Rotation", 0);
    m.setColor("_LightColor", {1.0f, 0.96f, 0.88f, 1});
    m.setFloat("_LightIntensity", 1.1f);
    m.setColor("_AmbientColor", {0.38f, 0.40f, 0.46f, 1});
    return m;
}

// Sets the same names as daySky in the same order, so the two skies differ only in their values.
Material Material::nightSky() {
    Material m;
    m.shader = ShaderKind::Sky;
    m.setColor("_SkyColor", {0.01f, 0.02f, 0.07f, 1});
    m.setColor("_HorizonColor", {0.07f, 0.09f, 0.18f, 1});
    m.setColor("_GroundColor", {0.03f, 0.03f, 0.04f, 1});
    m.setFloat("_SunSize", 0.025f);
    m.setFloat("_CloudCover", 0);
    m.setFloat("_StarDensity", 0.6f);
    m.setFloat("_Exposure", 1);
    m.setFloat("_Rotation", 0);
    // Pale blue moonlight and a dim blue ambient.
    m.setColor("_LightColor", {0.55f, 0.63f, 0.90f, 1});
    m.setFloat("_LightIntensity", 0.38f);
    m.setColor("_AmbientColor", {0.09f, 0.11f, 0.19f, 1});
    return m;
}

Color Material::getColor(std::string_view name) const {
    const Color* c = findIn(colors_, name);
    return c ? *c : Color{1, 1, 1, 1};
}

void Material::setColor(std::string_view name, const Color& value) { setIn(colors_, name, value); }

float Material::getFloat(std::string_view name, float fallback) const {
    const float* f = findIn(floats_, name);
    return f ? *f : fallback;
}

void Material::setFloat(std::string_view name, float value) { setIn(floats_, name, value); }

const Material::TextureTransform* Material::findTexture(std::string_view name) const { return findIn(textures_, name); }

// Finds the entry or adds a default one, so setting only the scale still leaves the offset reading
// (0, 0). The reference goes stale when textures_ grows; the setters assign through it at once.
Material::TextureTransform& Material::texture(std::string_view name) {
    auto it = std::find_if(textures_.begin(), textures_.end(), [&](const auto& p) { return p.first == name; });
    if (it != textures_.end()) return it->second;
    return textures_.emplace_back(std::string(name), TextureTransform{}).second;
}

Vec2 Material::getTextureOffset(std::string_view name) const {
    const TextureTransform* t = findTexture(name);
    return t ? t->offset : Vec2(0, 0);
}

void Material::setTextureOffset(std::string_view name, const Vec2& offset) { texture(name).offset = offset; }

Vec2 Material::getTextureScale(std::string_view name) const {
    const TextureTransform* t = findTexture(name);
    return t ? t->scale : Vec2(1, 1);
}

void Material::setTextureScale(std::string_view name, const Vec2& scale) { texture(name).scale = scale; }

// Multiplies channel by channel, so an unset property, being white, changes nothing: (0.5, 1, 1,
// 1) times (1, 1, 1, 0.5) gives (0.5, 1, 1, 0.5).
Color drawnColor(const Material& material) {
    const Color c = material.getColor("_Color");
    const Color t = material.getColor("_TintColor");
    return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
}

} // namespace rr
