#include "kit/bike/BikeCodecs.h"

namespace rr {

void FieldCodec<GearboxTuning>::decode(const nlohmann::json& j, GearboxTuning& out, DecodeContext& ctx) {
    if (!j.is_object()) return ctx.expected("a gearbox object", j);
    const size_t before = ctx.errorCount();
    ctx.onlyKeys(j, {"ratios", "reverseRatio", "finalDrive", "idleRpm", "redlineRpm", "upshiftRpm", "downshiftRpm",
                     "shiftTime", "peakTorque", "maxReverseSpeed"});
    GearboxTuning g = out;
    auto member = [&](const char* key, auto& value) {
        if (!j.contains(key)) return;
        auto place = ctx.at(key);
        FieldCodec<std::remove_reference_t<decltype(value)>>::decode(j[key], value, ctx);
    };
    auto positive = [&](const char* key, float& value) {
        const size_t mark = ctx.errorCount();
        member(key, value);
        if (ctx.errorCount() != mark || value > 0 || !j.contains(key)) return;
        auto place = ctx.at(key);
        ctx.expected("a number above 0", j[key]);
    };
    member("ratios", g.ratios);
    if (j.contains("ratios")) {
        auto place = ctx.at("ratios");
        if (g.ratios.empty() && ctx.errorCount() == before) ctx.error("a gearbox needs at least one gear ratio");
        for (size_t i = 0; i < g.ratios.size(); ++i)
            if (!(g.ratios[i] > 0)) {
                auto at = ctx.at(i);
                ctx.expected("a number above 0", j["ratios"][i]);
            }
    }
    positive("reverseRatio", g.reverseRatio);
    positive("finalDrive", g.finalDrive);
    positive("idleRpm", g.idleRpm);
    positive("redlineRpm", g.redlineRpm);
    positive("upshiftRpm", g.upshiftRpm);
    positive("downshiftRpm", g.downshiftRpm);
    member("shiftTime", g.shiftTime);
    positive("peakTorque", g.peakTorque);
    positive("maxReverseSpeed", g.maxReverseSpeed);
    if (ctx.errorCount() == before &&
        !(g.idleRpm < g.downshiftRpm && g.downshiftRpm < g.upshiftRpm && g.upshiftRpm <= g.redlineRpm))
        ctx.error("engine speeds must rise: idleRpm < downshiftRpm < upshiftRpm <= redlineRpm");
    if (ctx.errorCount() == before && g.shiftTime < 0) {
        auto place = ctx.at("shiftTime");
        ctx.expected("a number of 0 or more", j["shiftTime"]);
    }
    if (ctx.errorCount() == before) out = std::move(g);
}

nlohmann::json FieldCodec<GearboxTuning>::encode(const GearboxTuning& v) {
    return {{"ratios", v.ratios},           {"reverseRatio", v.reverseRatio}, {"finalDrive", v.finalDrive},
            {"idleRpm", v.idleRpm},         {"redlineRpm", v.redlineRpm},     {"upshiftRpm", v.upshiftRpm},
            {"downshiftRpm", v.downshiftRpm}, {"shiftTime", v.shiftTime},     {"peakTorque", v.peakTorque},
            {"maxReverseSpeed", v.maxReverseSpeed}};
}

} // namespace rr
