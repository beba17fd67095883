#pragma once
// How scene files spell shapes: a shape kind as its name ("cube", "curvedRamp", ...), the arc
// parameters as an object {"radius", "angle", "width", "thickness", "segments",
// "lateralOffset"}, each optional. Header-only so that every folder whose components name a
// shape (colliders, mesh renderers) decodes it the same way; it needs engine/scene.
#include <string>

#include "engine/scene/FieldCodec.h"
#include "engine/scene/StructDecoder.h"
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
        StructDecoder d(j, ctx, "an arc parameter",
                        {"radius", "angle", "width", "thickness", "segments", "lateralOffset"});
        if (!d) return;
        ShapeParams p = out;
        d.optional("radius", p.radius, "angle", p.angle, "width", p.width, "thickness", p.thickness,
                   "lateralOffset", p.lateralOffset);
        if (d.optional("segments", p.segments))
            d.check("segments", p.segments >= 1 && p.segments <= 1024, "1 ... 1024 segments");
        d.commit(out, std::move(p));
    }
    static nlohmann::json encode(const ShapeParams& p) {
        return {{"radius", p.radius},       {"angle", p.angle},       {"width", p.width},
                {"thickness", p.thickness}, {"segments", p.segments}, {"lateralOffset", p.lateralOffset}};
    }
};

} // namespace rr
