/*
 * Converts particle bursts and materials between JSON and their C++ values. A material is decoded
 * in layers: a preset or the shader picks the starting point, the direct members go over it, and
 * the named colours and floats come last. The codec for shared pointers wraps the material one and
 * adds null for no material. Encoding writes the values themselves, never a preset name.
 */
#include "engine/render/RenderCodecs.h"

#include "engine/scene/StructDecoder.h"

namespace rr {

namespace {

using nlohmann::json;

// A {"name": value} object; each value decoded as a T and handed to `set`.
template <class T, class Set>
void namedValues(StructDecoder& d, const char* key, Set set) {
    const json* values = d.find(key);
    if (!values) return;
    DecodeContext& ctx = d.context();
    auto place = ctx.at(key);
    if (!values->is_object()) return ctx.expected("an object of named properties", *values);
    for (const auto& [name, value] : values->items()) {
        auto inner = ctx.at(name);
        // A value that raises the error count is not handed to set, but the loop goes on, so one
        // pass can report several bad values.
        const size_t before = ctx.errorCount();
        T v{};
        FieldCodec<T>::decode(value, v, ctx);
        if (ctx.errorCount() == before) set(name, v);
    }
}

// The material a file's material starts from.
Material startingPoint(StructDecoder& d) {
    // A preset decides the start whatever the shader member says. A value that is not a string
    // matches none of the names and ends in the same error as an unknown one.
    if (const json* preset = d.find("preset")) {
        const std::string name = preset->is_string() ? preset->get<std::string>() : std::string();
        if (name == "default") return Material{};
        if (name == "daySky") return Material::daySky();
        if (name == "nightSky") return Material::nightSky();
        d.check("preset", false, "a preset (default, daySky or nightSky)");
        return Material{};
    }
    // The shader member itself is decoded (and its errors reported) with the others.
    const json* shader = d.find("shader");
    // Compared in encoded form, so a malformed shader simply fails to match here. A sky starts
    // from the day sky, so a file need give only the properties it changes.
    return shader && *shader == FieldCodec<ShaderKind>::encode(ShaderKind::Sky) ? Material::daySky() : Material{};
}

} // namespace

void FieldCodec<ParticleBurst>::decode(const json& j, ParticleBurst& out, DecodeContext& ctx) {
    StructDecoder d(j, ctx, "a particle burst", {"time", "count"});
    if (!d) return;
    // Decoding works on a copy, and commit alone gets to write to out.
    ParticleBurst b = out;
    d.optional("time", b.time);
    d.notNegative("count", b.count);
    d.commit(out, std::move(b));
}

void FieldCodec<Material>::decode(const json& j, Material& out, DecodeContext& ctx) {
    StructDecoder d(j, ctx, "a material",
                    {"preset", "shader", "pattern", "transparent", "color", "textureOffset", "textureScale", "colors",
                     "floats"});
    if (!d) return;
    // Unlike a burst, a material does not build on what out held before.
    Material m = startingPoint(d);
    d.optional("shader", m.shader, "pattern", m.pattern, "transparent", m.transparent);
    // These properties live in lists behind setters, so each is decoded into a local that starts
    // at the current value and is stored only when optional returns true.
    if (Color c = m.color(); d.optional("color", c)) m.setColor(c);
    if (Vec2 v = m.mainTextureOffset(); d.optional("textureOffset", v)) m.setMainTextureOffset(v);
    if (Vec2 v = m.mainTextureScale(); d.optional("textureScale", v)) m.setMainTextureScale(v);
    // Applied after the shorthand, so "_Color" in "colors" wins over "color".
    namedValues<Color>(d, "colors", [&](const std::string& name, const Color& c) { m.setColor(name, c); });
    namedValues<float>(d, "floats", [&](const std::string& name, float f) { m.setFloat(name, f); });
    d.commit(out, std::move(m));
}

// The main colour goes out as "_Color" within "colors", not under the shorthand "color" that
// decode also takes.
json FieldCodec<Material>::encode(const Material& m) {
    json colors = json::object(), floats = json::object();
    for (const auto& [name, c] : m.colors()) colors[name] = FieldCodec<Color>::encode(c);
    for (const auto& [name, f] : m.floats()) floats[name] = f;
    return {{"shader", FieldCodec<ShaderKind>::encode(m.shader)},
            {"pattern", FieldCodec<TexturePattern>::encode(m.pattern)},
            {"transparent", m.transparent},
            {"textureOffset", FieldCodec<Vec2>::encode(m.mainTextureOffset())},
            {"textureScale", FieldCodec<Vec2>::encode(m.mainTextureScale())},
            {"colors", colors},
            {"floats", floats}};
}

void FieldCodec<std::shared_ptr<Material>>::decode(const json& j, std::shared_ptr<Material>& out,
                                                    DecodeContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    // On an error, out keeps the pointer it came with. Success makes a new material and leaves the
    // old one untouched for its other holders.
    const size_t before = ctx.errorCount();
    Material m;
    FieldCodec<Material>::decode(j, m, ctx);
    if (ctx.errorCount() == before) out = std::make_shared<Material>(std::move(m));
}

json FieldCodec<std::shared_ptr<Material>>::encode(const std::shared_ptr<Material>& m) {
    return m ? FieldCodec<Material>::encode(*m) : json(nullptr);
}

} // namespace rr
