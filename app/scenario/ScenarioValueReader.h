#pragma once
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/scenario/Scenario.h"
#include "engine/scene/DecodeContext.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/StructDecoder.h"

namespace rr {

// A whole number that fits in 32 bits (a huge unsigned value does not wrap to a negative one).
bool isInt32(const nlohmann::json& v);

// The values scenario objects are made of, as members the struct decoder reads. Scenarios only
// read them, so these codecs decode and nothing else.
template <>
struct FieldCodec<double> {
    static void decode(const nlohmann::json& j, double& out, DecodeContext& ctx);
};
// Any value, taken as it stands (an exact value a check compares, a field value to write).
template <>
struct FieldCodec<nlohmann::json> {
    static void decode(const nlohmann::json& j, nlohmann::json& out, DecodeContext&) { out = j; }
};
// An object named by name, tag or id.
template <>
struct FieldCodec<ObjectSelector> {
    static void decode(const nlohmann::json& j, ObjectSelector& out, DecodeContext& ctx);
};
// A compared or printed value: a literal, a preference, a field or a class-wide value.
template <>
struct FieldCodec<ValueSource> {
    static void decode(const nlohmann::json& j, ValueSource& out, DecodeContext& ctx);
};

// Reads the values scenario steps are made of, each reporting its problems through the
// context at the value's pointer and carrying on, so every problem of a file is found. The
// objects of a step are read with the struct decoder.
class ScenarioValueReader {
protected:
    using json = nlohmann::json;
    explicit ScenarioValueReader(DecodeContext& ctx) : ctx_(ctx) {}

    std::vector<std::string> keyList(const json& v);
    // An operation's argument: a number, true or false, a text, [x, y, z] or {"ref": name}.
    void argument(const json& v);
    // "value" (within "tolerance" for numbers) or "atLeast" / "atMost". With `exact`, a value
    // that is not a number is kept there; without, values must be numbers.
    std::optional<NumberBounds> bounds(StructDecoder& d, json* exact, const char* valueKey = "value");
    // [x, y, z] with every axis a number, or with nulls for free axes.
    bool vector3(const json& v, std::array<std::optional<double>, 3>& out, bool allowFree);
    // The value and tolerance, or per-axis bounds, of a position, velocity or rotation check.
    void vectorCheck(StructDecoder& d, Check& c, bool rotation);
    // A "Type.value" that names a known class-wide value.
    void classWideName(StructDecoder& d, const char* key, std::string& out);

    DecodeContext& ctx_;
};

} // namespace rr
