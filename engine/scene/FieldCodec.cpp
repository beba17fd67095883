/*
 * Turns JSON from scene files into field values, and floats, rotations and reference targets back
 * into JSON. A decoder checks the value, reports problems through the context and assigns its
 * output only once the whole value has passed. Vectors, Euler angles and colours share
 * decodeNumbers, which runs the float codec on each element. References have their shape checked
 * here and are then handed to ctx.refs(), which looks up the target. Decoders return nothing, so
 * code that needs the outcome compares ctx.errorCount() before and after.
 */
#include "engine/scene/FieldCodec.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/scene/Registry.h"

namespace rr {

nlohmann::json floatJson(float v) {
    if (!std::isfinite(v)) return v;
    char text[32];
    // to_chars writes the shortest text that identifies this float but adds no terminator, so one
    // byte of the buffer is held back for the one strtod needs. Parsing that text as a double
    // gives the double nearest the short decimal, which a plain widening of the float would not.
    const auto end = std::to_chars(text, text + sizeof text - 1, v).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

void FieldCodec<bool>::decode(const nlohmann::json& j, bool& out, DecodeContext& ctx) {
    if (!j.is_boolean()) return ctx.expected("true or false", j);
    out = j.get<bool>();
}

void FieldCodec<int>::decode(const nlohmann::json& j, int& out, DecodeContext& ctx) {
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // The unsigned case must come first, because is_number_integer() is also true for unsigned
    // values. Read as int64_t, 18446744073709551615 would wrap to -1 and pass the range check
    // below.
    if (j.is_number_unsigned()) {
        const auto v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(hi)) return ctx.expected("a 32-bit integer", j);
        out = static_cast<int>(v);
    } else if (j.is_number_integer()) {
        const auto v = j.get<int64_t>();
        if (v < lo || v > hi) return ctx.expected("a 32-bit integer", j);
        out = static_cast<int>(v);
    } else if (j.is_number_float()) {
        // 2.0 is an integer written with a fraction; 2.5 is not one.
        const double v = j.get<double>();
        // The range is tested before the cast because converting an out-of-range double to int is
        // undefined. 2147483648.0 has no fraction but is one above the largest int, so it is
        // refused.
        if (v != std::floor(v) || v < lo || v > hi) return ctx.expected("an integer", j);
        out = static_cast<int>(v);
    } else {
        ctx.expected("an integer", j);
    }
}

void FieldCodec<float>::decode(const nlohmann::json& j, float& out, DecodeContext& ctx) {
    if (!j.is_number()) return ctx.expected("a number", j);
    // The finite check follows the narrowing, since a value such as 1e39 fits a double but not a
    // float.
    const auto v = static_cast<float>(j.get<double>());
    if (!std::isfinite(v)) return ctx.expected("a number in float range", j);
    out = v;
}

void FieldCodec<std::string>::decode(const nlohmann::json& j, std::string& out, DecodeContext& ctx) {
    if (!j.is_string()) return ctx.expected("a string", j);
    out = j.get<std::string>();
}

namespace {

// An array of exactly n numbers (or, when `least` is given, of least ... n); each element's
// error names its index. False when anything is wrong.
bool decodeNumbers(const nlohmann::json& j, float* out, size_t least, size_t n, std::string_view what,
                   DecodeContext& ctx) {
    // Callers keep n at 4 or below, the size of the values buffer.
    if (!j.is_array() || j.size() < least || j.size() > n) {
        ctx.expected(what, j);
        return false;
    }
    const size_t before = ctx.errorCount();
    float values[4] = {};
    for (size_t i = 0; i < j.size(); ++i) {
        auto place = ctx.at(i);
        FieldCodec<float>::decode(j[i], values[i], ctx);
    }
    if (ctx.errorCount() != before) return false;
    // Copies only as many elements as the array holds, so entries of out beyond that keep what the
    // caller put there. The colour decoder relies on this for its default alpha.
    for (size_t i = 0; i < j.size(); ++i) out[i] = values[i];
    return true;
}

} // namespace

void FieldCodec<Vec2>::decode(const nlohmann::json& j, Vec2& out, DecodeContext& ctx) {
    float v[2];
    if (decodeNumbers(j, v, 2, 2, "an array of 2 numbers", ctx)) out = {v[0], v[1]};
}

void FieldCodec<Vec3>::decode(const nlohmann::json& j, Vec3& out, DecodeContext& ctx) {
    float v[3];
    if (decodeNumbers(j, v, 3, 3, "an array of 3 numbers", ctx)) out = {v[0], v[1], v[2]};
}

void FieldCodec<Vec4>::decode(const nlohmann::json& j, Vec4& out, DecodeContext& ctx) {
    float v[4];
    if (decodeNumbers(j, v, 4, 4, "an array of 4 numbers", ctx)) out = {v[0], v[1], v[2], v[3]};
}

void FieldCodec<Quat>::decode(const nlohmann::json& j, Quat& out, DecodeContext& ctx) {
    float v[3];
    // The three numbers are read as plain floats and become a quaternion only after all of them
    // have passed, so a bad angle never yields a half-built rotation.
    if (decodeNumbers(j, v, 3, 3, "Euler angles [x, y, z] in degrees", ctx)) out = fromEuler({v[0], v[1], v[2]});
}

nlohmann::json FieldCodec<Quat>::encode(const Quat& q) {
    // Several Euler triples can describe one rotation, so the angles given here need not be the
    // ones a file wrote.
    return FieldCodec<Vec3>::encode(toEuler(q));
}

void FieldCodec<Color>::decode(const nlohmann::json& j, Color& out, DecodeContext& ctx) {
    // Alpha starts at 1 and stays so for a three-number array: [1, 0, 0] becomes {1, 0, 0, 1}.
    float v[4] = {0, 0, 0, 1};
    if (!decodeNumbers(j, v, 3, 4, "a colour [r, g, b] or [r, g, b, a]", ctx)) return;
    bool inRange = true;
    // Goes on after a bad channel so that one pass reports them all: [0.2, 1.5, -1] gives errors
    // at indexes 1 and 2 and leaves out unchanged.
    for (size_t i = 0; i < j.size(); ++i)
        if (v[i] < 0 || v[i] > 1) {
            auto place = ctx.at(i);
            ctx.expected("a number from 0 to 1", j[i]);
            inRange = false;
        }
    if (inRange) out = {v[0], v[1], v[2], v[3]};
}

// ---- references ----------------------------------------------------------------------------

namespace {

bool decodeId(const nlohmann::json& j, int& id, DecodeContext& ctx) {
    auto place = ctx.at("ref");
    const size_t before = ctx.errorCount();
    // The int codec applies its own rules to a number, so 3.0 is accepted as id 3 and 3.5 is
    // refused. Other kinds are reported here, as a missing object id rather than a missing
    // integer.
    if (j.is_number()) FieldCodec<int>::decode(j, id, ctx);
    else ctx.expected("an object id", j);
    return ctx.errorCount() == before;
}

// The optional "child" of a reference: an object inside a template's copy, by its path of names.
bool decodeChild(const nlohmann::json& j, std::string_view& child, DecodeContext& ctx) {
    auto it = j.find("child");
    if (it == j.end()) return true;
    if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
        auto place = ctx.at("child");
        ctx.expected("a path of object names", *it);
        return false;
    }
    // The view points into the string held by j, so it is valid only while that JSON lives and is
    // unchanged. When the key is absent, child keeps the caller's empty view.
    child = it->get_ref<const std::string&>();
    return true;
}

} // namespace

Resolved decodeObjectRef(const nlohmann::json& j, DecodeContext& ctx, bool templates) {
    // Null is a success without a target, which makes the field empty. The bare {} returned after
    // an error is a failure, which makes the field keep its value.
    if (j.is_null()) return {true};
    const char* form = templates ? R"({"ref": id}, {"template": path} or null)" : R"({"ref": id} or null)";
    if (!j.is_object()) {
        ctx.expected(form, j);
        return {};
    }
    // Without templates, "template" is itself an unexpected key and is refused here, so the branch
    // below need not handle that case.
    if (!(templates ? ctx.onlyKeys(j, {"ref", "child", "template"}) : ctx.onlyKeys(j, {"ref", "child"}))) return {};
    if (templates && j.contains("template")) {
        if (j.contains("ref") || j.contains("child")) {
            ctx.error(R"(a reference names an object ("ref") or a template ("template"), not both)");
            return {};
        }
        const auto& path = j["template"];
        if (!path.is_string()) {
            auto place = ctx.at("template");
            ctx.expected("a template path", path);
            return {};
        }
        return ctx.refs().templateRoot(path.get_ref<const std::string&>(), ctx);
    }
    if (!j.contains("ref")) {
        ctx.expected(form, j);
        return {};
    }
    int id = 0;
    std::string_view child;
    // Stops at the first failure: a bad id is reported without looking at the child path.
    if (!decodeId(j["ref"], id, ctx) || !decodeChild(j, child, ctx)) return {};
    return ctx.refs().object(id, child, ctx);
}

Resolved decodeComponentRef(const nlohmann::json& j, DecodeContext& ctx) {
    if (j.is_null()) return {true};
    if (!j.is_object()) {
        ctx.expected(R"({"ref": id, "component": "TypeName"} or null)", j);
        return {};
    }
    if (!ctx.onlyKeys(j, {"ref", "child", "component"})) return {};
    if (!j.contains("ref") || !j.contains("component")) {
        ctx.error(R"(a component reference needs "ref" (the object's id) and "component" (its type))");
        return {};
    }
    int id = 0;
    std::string_view child;
    if (!decodeId(j["ref"], id, ctx) || !decodeChild(j, child, ctx)) return {};
    const auto& type = j["component"];
    if (!type.is_string()) {
        auto place = ctx.at("component");
        ctx.expected("a component type name", type);
        return {};
    }
    const auto& name = type.get_ref<const std::string&>();
    // The name is checked before the object is looked up, so a misspelt type is reported at
    // "component" as unknown. Whether the component found suits the field is left to the calling
    // codec, which knows the field's type.
    if (!ctx.registry().find(name)) {
        auto place = ctx.at("component");
        ctx.error("unknown component type \"" + name + "\"");
        return {};
    }
    return ctx.refs().component(id, child, name, ctx);
}

void reportUnfitComponent(const Component& found, DecodeContext& ctx) {
    const TypeEntry* type = ctx.registry().find(found);
    ctx.error("a " + (type ? type->name : std::string("component")) + " does not fit this field");
}

// Gives only the name, so two targets that share a name look the same in the output.
nlohmann::json refName(const GameObject* target) { return target ? nlohmann::json(target->name()) : nlohmann::json(); }

} // namespace rr
