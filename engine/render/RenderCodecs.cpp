#include "engine/render/RenderCodecs.h"

namespace rr {

namespace {

using nlohmann::json;

template <class T>
void member(const json& j, const char* key, T& value, DecodeContext& ctx) {
    auto it = j.find(key);
    if (it == j.end()) return;
    auto place = ctx.at(key);
    FieldCodec<T>::decode(*it, value, ctx);
}

// A {"name": value} object; each value decoded as a T and handed to `set`.
template <class T, class Set>
void namedValues(const json& j, const char* key, DecodeContext& ctx, Set set) {
    auto it = j.find(key);
    if (it == j.end()) return;
    auto place = ctx.at(key);
    if (!it->is_object()) return ctx.expected("an object of named properties", *it);
    for (const auto& [name, value] : it->items()) {
        auto inner = ctx.at(name);
        const size_t before = ctx.errorCount();
        T v{};
        FieldCodec<T>::decode(value, v, ctx);
        if (ctx.errorCount() == before) set(name, v);
    }
}

// The material a file's material starts from.
Material startingPoint(const json& j, DecodeContext& ctx) {
    if (auto it = j.find("preset"); it != j.end()) {
        auto place = ctx.at("preset");
        if (it->is_string()) {
            const std::string name = it->get<std::string>();
            if (name == "default") return Material{};
            if (name == "daySky") return Material::daySky();
            if (name == "nightSky") return Material::nightSky();
        }
        ctx.expected("a preset (default, daySky or nightSky)", *it);
        return Material{};
    }
    ShaderKind shader = ShaderKind::Lit;
    member(j, "shader", shader, ctx);
    return shader == ShaderKind::Sky ? Material::daySky() : Material{};
}

} // namespace

void FieldCodec<ParticleBurst>::decode(const json& j, ParticleBurst& out, DecodeContext& ctx) {
    if (!j.is_object()) return ctx.expected(R"(a burst {"time", "count"})", j);
    const size_t before = ctx.errorCount();
    ctx.onlyKeys(j, {"time", "count"});
    ParticleBurst b = out;
    member(j, "time", b.time, ctx);
    member(j, "count", b.count, ctx);
    if (b.count < 0) {
        auto place = ctx.at("count");
        ctx.expected("a count of 0 or more", j["count"]);
    }
    if (ctx.errorCount() == before) out = b;
}

void FieldCodec<Material>::decode(const json& j, Material& out, DecodeContext& ctx) {
    if (!j.is_object()) return ctx.expected("a material object", j);
    const size_t before = ctx.errorCount();
    ctx.onlyKeys(j, {"preset", "shader", "pattern", "transparent", "color", "textureOffset", "textureScale", "colors",
                     "floats"});
    Material m = startingPoint(j, ctx);
    member(j, "shader", m.shader, ctx);
    member(j, "pattern", m.pattern, ctx);
    member(j, "transparent", m.transparent, ctx);
    if (j.contains("color")) {
        Color c = m.color();
        member(j, "color", c, ctx);
        m.setColor(c);
    }
    if (j.contains("textureOffset")) {
        Vec2 v = m.mainTextureOffset();
        member(j, "textureOffset", v, ctx);
        m.setMainTextureOffset(v);
    }
    if (j.contains("textureScale")) {
        Vec2 v = m.mainTextureScale();
        member(j, "textureScale", v, ctx);
        m.setMainTextureScale(v);
    }
    namedValues<Color>(j, "colors", ctx, [&](const std::string& name, const Color& c) { m.setColor(name, c); });
    namedValues<float>(j, "floats", ctx, [&](const std::string& name, float f) { m.setFloat(name, f); });
    if (ctx.errorCount() == before) out = std::move(m);
}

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
    const size_t before = ctx.errorCount();
    Material m;
    FieldCodec<Material>::decode(j, m, ctx);
    if (ctx.errorCount() == before) out = std::make_shared<Material>(std::move(m));
}

json FieldCodec<std::shared_ptr<Material>>::encode(const std::shared_ptr<Material>& m) {
    return m ? FieldCodec<Material>::encode(*m) : json(nullptr);
}

} // namespace rr
