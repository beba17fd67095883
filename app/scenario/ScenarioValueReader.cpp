/*
 * Turns the JSON pieces of scenario steps into selectors, value sources, bounds and vectors. The
 * codecs decode whole values for the struct decoder, and the ScenarioValueReader methods handle
 * forms that depend on which keys are present. Problems go to a shared DecodeContext instead of
 * stopping the read, so a result may be partly filled and means little without the context's
 * errors.
 */
#include "app/scenario/ScenarioValueReader.h"

#include <fmt/format.h>

#include "app/scenario/ClassWideValues.h"

namespace rr {
namespace {

using json = nlohmann::json;

void checkClassWideName(const std::string& name, DecodeContext& ctx) {
    // An empty name passes without a report here.
    if (name.empty() || isClassWideValue(name)) return;
    std::string known;
    for (const std::string& n : classWideValueNames()) known += (known.empty() ? "" : ", ") + n;
    ctx.error(fmt::format("no class-wide value \"{}\" (there are {})", name, known));
}

} // namespace

bool isInt32(const json& v) {
    // Unsigned values are compared as uint64_t first: 18446744073709551615 read as int64_t would
    // become -1 and pass the range test below. Floating-point numbers fail both tests, even 3.0.
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX);
    return v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
}

void FieldCodec<double>::decode(const json& j, double& out, DecodeContext& ctx) {
    if (j.is_number()) out = j.get<double>();
    else ctx.expected("a number", j);
}

void FieldCodec<ObjectSelector>::decode(const json& j, ObjectSelector& out, DecodeContext& ctx) {
    ObjectSelector s;
    if (j.is_string()) {
        s.text = j.get<std::string>();
        out = s;
        return;
    }
    // Exactly one key is allowed, so a selector can't give both a name and a tag. A bare string,
    // handled above, means the same as {"name": ...}: both leave kind at its default.
    if (!j.is_object() || j.size() != 1 || !(j.contains("name") || j.contains("tag") || j.contains("id")))
        return ctx.expected("an object name, or {\"name\": ...}, {\"tag\": ...} or {\"id\": ...}", j);
    StructDecoder d(j, ctx, "an object selector", {"name", "tag", "id"});
    if (d.optional("tag", s.text)) s.kind = ObjectSelector::Kind::Tag;
    else if (d.optional("id", s.id)) s.kind = ObjectSelector::Kind::Id;
    else d.optional("name", s.text);
    d.commit(out, std::move(s));
}

void FieldCodec<ValueSource>::decode(const json& j, ValueSource& out, DecodeContext& ctx) {
    ValueSource s;
    // Anything but an object is its own literal, including arrays and null. A literal that is
    // itself an object has to be wrapped in {"value": ...}, or its keys would be taken for one of
    // the forms below.
    if (!j.is_object()) {
        s.literal = j;
        out = std::move(s);
        return;
    }
    if (j.contains("value")) {
        StructDecoder d(j, ctx, "a literal value", {"value"});
        s.literal = j["value"];
        d.commit(out, std::move(s));
    } else if (j.contains("pref")) {
        StructDecoder d(j, ctx, "a preference", {"pref"});
        s.kind = ValueSource::Kind::Pref;
        d.required("pref", s.name);
        d.commit(out, std::move(s));
    } else if (j.contains("classWide")) {
        StructDecoder d(j, ctx, "a class-wide value", {"classWide"});
        s.kind = ValueSource::Kind::ClassWide;
        if (d.required("classWide", s.name)) {
            auto place = ctx.at("classWide");
            checkClassWideName(s.name, ctx);
        }
        d.commit(out, std::move(s));
    } else if (j.contains("field")) {
        StructDecoder d(j, ctx, "a field", {"object", "component", "field"});
        s.kind = ValueSource::Kind::Field;
        d.required("object", s.target);
        d.required("component", s.component);
        d.required("field", s.name);
        d.commit(out, std::move(s));
    } else {
        ctx.expected("a value: a number, {\"pref\": key}, {\"object\", \"component\", \"field\"}, "
                     "{\"classWide\": \"Type.value\"} or {\"value\": ...}",
                     j);
    }
}

// A single string becomes a list of one. In an array, entries that are not strings are reported
// and skipped while the others are kept; an empty array gives an empty list without an error.
std::vector<std::string> ScenarioValueReader::keyList(const json& v) {
    if (v.is_string()) return {v.get<std::string>()};
    std::vector<std::string> out;
    if (!v.is_array()) {
        ctx_.expected("a key name or a list of them", v);
        return out;
    }
    for (size_t i = 0; i < v.size(); ++i) {
        auto place = ctx_.at(i);
        if (v[i].is_string()) out.push_back(v[i].get<std::string>());
        else ctx_.expected("a key name", v[i]);
    }
    return out;
}

void ScenarioValueReader::argument(const json& v) {
    const bool ref = v.is_object() && v.size() == 1 && v.contains("ref") && v["ref"].is_string();
    const bool vector = v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number();
    // Integers are tested first because is_number() below would let 3000000000 through. A fraction
    // such as 2.5 is not an integer and passes as a plain number.
    if (v.is_number_integer() && !isInt32(v)) ctx_.expected("a 32-bit whole number", v);
    else if (!(v.is_boolean() || v.is_number() || v.is_string() || ref || vector))
        ctx_.expected("an argument (a number, true or false, a text, [x, y, z] or {\"ref\": name})", v);
}

std::optional<NumberBounds> ScenarioValueReader::bounds(StructDecoder& d, json* exact, const char* valueKey) {
    NumberBounds b;
    double v = 0;
    if (d.optional("atLeast", v)) b.atLeast = v;
    if (d.optional("atMost", v)) b.atMost = v;
    // Looks for the keys, not the decoded numbers, so a malformed "atLeast" still selects the
    // bounds form and no missing "value" is reported on top of it.
    const bool bounded = d.find("atLeast") || d.find("atMost");
    if (bounded && d.find(valueKey)) {
        d.error(fmt::format("give \"{}\" or bounds (\"atLeast\", \"atMost\"), not both", valueKey));
        return std::nullopt;
    }
    // A bound that was not given stays unset, and "tolerance" is read only for the exact form
    // below.
    if (bounded) return b;
    if (exact) {
        // No bounds come back for a value that is not a number, but the value stays in *exact:
        // {"value": "open"} leaves "open" there for the caller to compare. An empty result
        // therefore doesn't always mean an error.
        if (!d.required(valueKey, *exact) || !exact->is_number()) return std::nullopt;
        b.value = exact->get<double>();
    } else {
        double value = 0;
        if (!d.required(valueKey, value)) return std::nullopt;
        b.value = value;
    }
    d.optional("tolerance", b.tolerance);
    return b;
}

// The result speaks only for the shape. [1, "a", 3] reports the second axis, leaves out[1] empty
// and still returns true, so callers that need all three axes must test each one.
bool ScenarioValueReader::vector3(const json& v, std::array<std::optional<double>, 3>& out, bool allowFree) {
    if (!v.is_array() || v.size() != 3) {
        ctx_.expected(allowFree ? "[x, y, z] (null for an axis left free)" : "[x, y, z]", v);
        return false;
    }
    for (size_t i = 0; i < 3; ++i) {
        auto place = ctx_.at(i);
        if (allowFree && v[i].is_null()) continue;
        double axis = 0;
        // decode() returns nothing, so a changed error count is the sign of failure; without it a
        // bad axis would be stored as 0.
        const size_t before = ctx_.errorCount();
        FieldCodec<double>::decode(v[i], axis, ctx_);
        if (ctx_.errorCount() == before) out[i] = axis;
    }
    return true;
}

void ScenarioValueReader::vectorCheck(StructDecoder& d, Check& c, bool rotation) {
    const bool bounded = d.find("atLeast") || d.find("atMost");
    // A rotation has only the "value" form, while other vectors need "value" only when no bound is
    // given.
    if (rotation || !bounded) {
        std::array<std::optional<double>, 3> v;
        if (!d.find("value")) {
            d.error("a vector check needs \"value\"");
        } else {
            auto place = ctx_.at("value");
            if (vector3(*d.find("value"), v, false) && v[0] && v[1] && v[2]) c.vector = {*v[0], *v[1], *v[2]};
        }
        // The default goes in first, so it survives when "tolerance" is absent.
        c.tolerance = rotation ? 0.5 : 0.01;
        d.optional("tolerance", c.tolerance);
    }
    if (rotation) return;
    // The bounds are still read after this error, so mistakes inside them are reported in the same
    // pass.
    if (bounded && d.find("value")) d.error("give \"value\" or bounds (\"atLeast\", \"atMost\"), not both");
    for (auto [key, out] : {std::pair{"atLeast", &c.vectorAtLeast}, std::pair{"atMost", &c.vectorAtMost}})
        if (const json* v = d.find(key)) {
            auto place = ctx_.at(key);
            // Null axes stay empty and unbounded: "atLeast": [null, 0, null] limits only y.
            vector3(*v, *out, true);
        }
}

void ScenarioValueReader::classWideName(StructDecoder& d, const char* key, std::string& out) {
    // A missing or malformed name ends here, so it isn't also reported as unknown.
    if (!d.required(key, out)) return;
    auto place = ctx_.at(key);
    checkClassWideName(out, ctx_);
}

} // namespace rr
