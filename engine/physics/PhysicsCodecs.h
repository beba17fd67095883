#pragma once
// How scene files spell the physics value types: a wheel friction curve is an object
// {"extremumSlip", "extremumValue", "asymptoteSlip", "asymptoteValue", "stiffness"}, each
// optional.
#include "engine/physics/WheelCollider.h"
#include "engine/scene/FieldCodec.h"

namespace rr {

template <>
struct FieldCodec<WheelFrictionCurve> : PlainValueCodec {
    static void decode(const nlohmann::json& j, WheelFrictionCurve& out, DecodeContext& ctx) {
        if (!j.is_object()) return ctx.expected("an object of friction curve values", j);
        const size_t before = ctx.errorCount();
        ctx.onlyKeys(j, {"extremumSlip", "extremumValue", "asymptoteSlip", "asymptoteValue", "stiffness"});
        WheelFrictionCurve c = out;
        auto number = [&](const char* key, float& v) {
            if (!j.contains(key)) return;
            auto place = ctx.at(key);
            FieldCodec<float>::decode(j[key], v, ctx);
        };
        number("extremumSlip", c.extremumSlip);
        number("extremumValue", c.extremumValue);
        number("asymptoteSlip", c.asymptoteSlip);
        number("asymptoteValue", c.asymptoteValue);
        number("stiffness", c.stiffness);
        if (ctx.errorCount() == before) out = c;
    }
    static nlohmann::json encode(const WheelFrictionCurve& c) {
        return {{"extremumSlip", c.extremumSlip},
                {"extremumValue", c.extremumValue},
                {"asymptoteSlip", c.asymptoteSlip},
                {"asymptoteValue", c.asymptoteValue},
                {"stiffness", c.stiffness}};
    }
};

} // namespace rr
