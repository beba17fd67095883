#pragma once
// How scene files spell the bike's value types. A gearbox is an object with any of
//     {"ratios": [3.1, 2.2, 1.7], "reverseRatio": 3.1, "finalDrive": 4, "idleRpm": 800,
//      "redlineRpm": 5500, "upshiftRpm": 5000, "downshiftRpm": 2400, "shiftTime": 0.15,
//      "peakTorque": 48, "maxReverseSpeed": 4}
// (members left out keep their defaults); the ratios must be positive and the engine speeds
// must rise from idle through downshift and upshift to the redline.
#include "engine/scene/FieldCodec.h"
#include "kit/bike/Gearbox.h"

namespace rr {

template <>
struct FieldCodec<GearboxTuning> : PlainValueCodec {
    static void decode(const nlohmann::json& j, GearboxTuning& out, DecodeContext& ctx);
    static nlohmann::json encode(const GearboxTuning& v);
};

} // namespace rr
