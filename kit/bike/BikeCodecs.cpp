/*
 * Reads and writes gearbox settings as JSON. Decoding fills a copy, checks it field by field and
 * then as a whole, and hands it to commit() at the end.
 */
#include "kit/bike/BikeCodecs.h"

#include "engine/scene/StructDecoder.h"

namespace rr {

void FieldCodec<GearboxTuning>::decode(const nlohmann::json& j, GearboxTuning& out, DecodeContext& ctx) {
    StructDecoder d(j, ctx, "a gearbox",
                    {"ratios", "reverseRatio", "finalDrive", "idleRpm", "redlineRpm", "upshiftRpm", "downshiftRpm",
                     "shiftTime", "peakTorque", "maxReverseSpeed"});
    if (!d) return;
    // Starts from the current values, so members left out keep them.
    GearboxTuning g = out;
    if (d.optional("ratios", g.ratios)) {
        auto place = ctx.at("ratios");
        if (g.ratios.empty()) ctx.error("a gearbox needs at least one gear ratio");
        // Written as a negated test so that NaN is refused too.
        for (size_t i = 0; i < g.ratios.size(); ++i)
            if (!(g.ratios[i] > 0)) {
                auto at = ctx.at(i);
                ctx.expected("a number above 0", (*d.find("ratios"))[i]);
            }
    }
    d.positive("reverseRatio", g.reverseRatio, "finalDrive", g.finalDrive, "idleRpm", g.idleRpm, "redlineRpm",
               g.redlineRpm, "upshiftRpm", g.upshiftRpm, "downshiftRpm", g.downshiftRpm, "peakTorque", g.peakTorque,
               "maxReverseSpeed", g.maxReverseSpeed);
    d.notNegative("shiftTime", g.shiftTime);
    // Runs only if nothing failed before. Speeds of 800, 2400 and 5000 with a redline of 5000
    // pass, as upshift may equal the redline; a downshift of 5000 would not.
    if (d.clean() && !(g.idleRpm < g.downshiftRpm && g.downshiftRpm < g.upshiftRpm && g.upshiftRpm <= g.redlineRpm))
        d.error("engine speeds must rise: idleRpm < downshiftRpm < upshiftRpm <= redlineRpm");
    d.commit(out, std::move(g));
}

// Writes every key that decode() accepts, defaults included.
nlohmann::json FieldCodec<GearboxTuning>::encode(const GearboxTuning& v) {
    return {{"ratios", v.ratios},           {"reverseRatio", v.reverseRatio}, {"finalDrive", v.finalDrive},
            {"idleRpm", v.idleRpm},         {"redlineRpm", v.redlineRpm},     {"upshiftRpm", v.upshiftRpm},
            {"downshiftRpm", v.downshiftRpm}, {"shiftTime", v.shiftTime},     {"peakTorque", v.peakTorque},
            {"maxReverseSpeed", v.maxReverseSpeed}};
}

} // namespace rr
