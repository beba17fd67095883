#pragma once
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/scenario/Scenario.h"
#include "engine/scene/DecodeContext.h"

namespace rr {

// A whole number that fits in 32 bits (a huge unsigned value does not wrap to a negative one).
bool isInt32(const nlohmann::json& v);

// Reads the values scenario steps are made of, each reporting its problems through the
// context at the value's pointer and carrying on, so every problem of a file is found.
class ScenarioValueReader {
protected:
    using json = nlohmann::json;
    explicit ScenarioValueReader(DecodeContext& ctx) : ctx_(ctx) {}

    // The member, or null with "missing \"key\"" reported.
    const json* member(const json& obj, const char* key);
    // A required text member; `out` is left as it was on a problem.
    void text(const json& obj, const char* key, std::string& out);
    bool boolean(const json& v, bool& out);
    void boolMember(const json& obj, const char* key, bool& out);
    std::optional<double> number(const json& v, const char* what = "a number");
    std::optional<double> optionalNumber(const json& obj, const char* key);
    // True for an object; else "expected <shape>" is reported.
    bool object(const json& v, const char* shape);
    // An object named by name, tag or id; objectMember reads the "object" member.
    ObjectSelector selector(const json& v);
    ObjectSelector objectMember(const json& body);
    std::vector<std::string> keyList(const json& v);
    // An operation's argument: what a scene-wired call may pass.
    void argument(const json& v);
    // "value" (within "tolerance" for numbers) or "atLeast" / "atMost". With `exact`, a value
    // that is not a number is kept there; without, values must be numbers.
    std::optional<NumberBounds> bounds(const json& body, json* exact, const char* valueKey = "value");
    // [x, y, z] with every axis a number, or with nulls for free axes.
    bool vector3(const json& v, std::array<std::optional<double>, 3>& out, bool allowFree);
    // The value and tolerance, or per-axis bounds, of a position, velocity or rotation check.
    void vectorCheck(const json& body, Check& c, bool rotation);
    // A compared or printed value: a literal, a preference, a field or a class-wide value.
    ValueSource source(const json& v);
    // A "Type.value" that names a known class-wide value.
    void classWideName(const json& body, const char* key, std::string& out);

    DecodeContext& ctx_;
};

} // namespace rr
