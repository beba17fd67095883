#pragma once
// How scene files spell the physics value types: a wheel friction curve is an object
// {"extremumSlip", "extremumValue", "asymptoteSlip", "asymptoteValue", "stiffness"}, each
// optional.
#include "engine/physics/WheelCollider.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/StructDecoder.h"

namespace rr {

template <>
struct FieldCodec<WheelFrictionCurve> : PlainValueCodec {
    static void decode(const nlohmann::json& j, WheelFrictionCurve& out, DecodeContext& ctx) {
        StructDecoder d(j, ctx, "a friction curve",
                        {"extremumSlip", "extremumValue", "asymptoteSlip", "asymptoteValue", "stiffness"});
        if (!d) return;
        WheelFrictionCurve c = out;
        d.optional("extremumSlip", c.extremumSlip, "extremumValue", c.extremumValue, "asymptoteSlip",
                   c.asymptoteSlip, "asymptoteValue", c.asymptoteValue, "stiffness", c.stiffness);
        d.commit(out, std::move(c));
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
