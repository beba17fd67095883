#pragma once
// How scene files spell shapes: a shape kind as its name ("cube", "curvedRamp", ...), the arc
// parameters as an object {"radius", "angle", "width", "thickness", "segments",
// "lateralOffset"}, each optional. Header-only so that every folder whose components name a
// shape (colliders, mesh renderers) decodes it the same way; it needs engine/scene.
#include <string>

#include "engine/scene/FieldCodec.h"
#include "engine/shapes/Shapes.h"

namespace rr {

template <>
struct FieldCodec<ShapeKind> : PlainValueCodec {
    static void decode(const nlohmann::json& j, ShapeKind& out, DecodeContext& ctx) {
        constexpr const char* kExpected =
            "a shape name (cube, sphere, cylinder, capsule, plane, wedge, curvedRamp or loop)";
        if (!j.is_string()) return ctx.expected(kExpected, j);
        if (auto kind = shapeKindFromName(j.get<std::string>())) out = *kind;
        else ctx.expected(kExpected, j);
    }
    static nlohmann::json encode(ShapeKind kind) { return shapeKindName(kind); }
};

template <>
struct FieldCodec<ShapeParams> : PlainValueCodec {
    static void decode(const nlohmann::json& j, ShapeParams& out, DecodeContext& ctx) {
        if (!j.is_object()) return ctx.expected("an object of shape parameters", j);
        const size_t before = ctx.errorCount();
        ctx.onlyKeys(j, {"radius", "angle", "width", "thickness", "segments", "lateralOffset"});
        ShapeParams p = out;
        auto number = [&](const char* key, float& v) {
            if (!j.contains(key)) return;
            auto place = ctx.at(key);
            FieldCodec<float>::decode(j[key], v, ctx);
        };
        number("radius", p.radius);
        number("angle", p.angle);
        number("width", p.width);
        number("thickness", p.thickness);
        number("lateralOffset", p.lateralOffset);
        if (j.contains("segments")) {
            auto place = ctx.at("segments");
            FieldCodec<int>::decode(j["segments"], p.segments, ctx);
            if (p.segments < 1 || p.segments > 1024) ctx.expected("1 ... 1024 segments", j["segments"]);
        }
        if (ctx.errorCount() == before) out = p;
    }
    static nlohmann::json encode(const ShapeParams& p) {
        return {{"radius", p.radius},       {"angle", p.angle},       {"width", p.width},
                {"thickness", p.thickness}, {"segments", p.segments}, {"lateralOffset", p.lateralOffset}};
    }
};

} // namespace rr
