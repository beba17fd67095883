#include "app/scenario/ScenarioValueReader.h"

#include <fmt/format.h>

#include "app/scenario/ClassWideValues.h"

namespace rr {
namespace {
using json = nlohmann::json;
}

bool isInt32(const json& v) {
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX);
    return v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
}

const json* ScenarioValueReader::member(const json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        ctx_.error(fmt::format("missing \"{}\"", key));
        return nullptr;
    }
    return &*it;
}

void ScenarioValueReader::text(const json& obj, const char* key, std::string& out) {
    const json* v = member(obj, key);
    if (!v) return;
    auto place = ctx_.at(key);
    if (v->is_string()) out = v->get<std::string>();
    else ctx_.expected("a string", *v);
}

bool ScenarioValueReader::boolean(const json& v, bool& out) {
    if (!v.is_boolean()) {
        ctx_.expected("true or false", v);
        return false;
    }
    out = v.get<bool>();
    return true;
}

void ScenarioValueReader::boolMember(const json& obj, const char* key, bool& out) {
    if (const json* v = member(obj, key)) {
        auto place = ctx_.at(key);
        boolean(*v, out);
    }
}

std::optional<double> ScenarioValueReader::number(const json& v, const char* what) {
    if (!v.is_number()) {
        ctx_.expected(what, v);
        return std::nullopt;
    }
    return v.get<double>();
}

std::optional<double> ScenarioValueReader::optionalNumber(const json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end()) return std::nullopt;
    auto place = ctx_.at(key);
    return number(*it);
}

bool ScenarioValueReader::object(const json& v, const char* shape) {
    if (v.is_object()) return true;
    ctx_.expected(shape, v);
    return false;
}

ObjectSelector ScenarioValueReader::selector(const json& v) {
    ObjectSelector s;
    if (v.is_string()) {
        s.text = v.get<std::string>();
        return s;
    }
    if (!v.is_object() || v.size() != 1 || !(v.contains("name") || v.contains("tag") || v.contains("id"))) {
        ctx_.expected("an object name, or {\"name\": ...}, {\"tag\": ...} or {\"id\": ...}", v);
        return s;
    }
    if (v.contains("name")) {
        text(v, "name", s.text);
    } else if (v.contains("tag")) {
        s.kind = ObjectSelector::Kind::Tag;
        text(v, "tag", s.text);
    } else {
        s.kind = ObjectSelector::Kind::Id;
        auto place = ctx_.at("id");
        if (isInt32(v["id"])) s.id = v["id"].get<int>();
        else ctx_.expected("an id (a 32-bit whole number)", v["id"]);
    }
    return s;
}

ObjectSelector ScenarioValueReader::objectMember(const json& body) {
    const json* v = member(body, "object");
    if (!v) return {};
    auto place = ctx_.at("object");
    return selector(*v);
}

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
    if (v.is_number_integer() && !isInt32(v)) ctx_.expected("a 32-bit whole number", v);
    else if (!(v.is_boolean() || v.is_number() || v.is_string() || ref))
        ctx_.expected("an argument (a number, true or false, a text or {\"ref\": name})", v);
}

std::optional<NumberBounds> ScenarioValueReader::bounds(const json& body, json* exact, const char* valueKey) {
    NumberBounds b;
    b.atLeast = optionalNumber(body, "atLeast");
    b.atMost = optionalNumber(body, "atMost");
    const bool bounded = body.contains("atLeast") || body.contains("atMost");
    if (bounded && body.contains(valueKey)) {
        ctx_.error(fmt::format("give \"{}\" or bounds (\"atLeast\", \"atMost\"), not both", valueKey));
        return std::nullopt;
    }
    if (bounded) return b;
    const json* v = member(body, valueKey);
    if (!v) return std::nullopt;
    auto place = ctx_.at(valueKey);
    if (!v->is_number()) {
        if (exact) *exact = *v;
        else ctx_.expected("a number", *v);
        return std::nullopt;
    }
    b.value = v->get<double>();
    if (auto t = optionalNumber(body, "tolerance")) b.tolerance = *t;
    if (exact) *exact = *v;
    return b;
}

bool ScenarioValueReader::vector3(const json& v, std::array<std::optional<double>, 3>& out, bool allowFree) {
    if (!v.is_array() || v.size() != 3) {
        ctx_.expected(allowFree ? "[x, y, z] (null for an axis left free)" : "[x, y, z]", v);
        return false;
    }
    for (size_t i = 0; i < 3; ++i) {
        auto place = ctx_.at(i);
        if (allowFree && v[i].is_null()) continue;
        out[i] = number(v[i]);
    }
    return true;
}

void ScenarioValueReader::vectorCheck(const json& body, Check& c, bool rotation) {
    const bool bounded = body.contains("atLeast") || body.contains("atMost");
    if (rotation || !bounded) {
        std::array<std::optional<double>, 3> v;
        if (const json* value = member(body, "value")) {
            auto place = ctx_.at("value");
            if (vector3(*value, v, false) && v[0] && v[1] && v[2]) c.vector = {*v[0], *v[1], *v[2]};
        }
        c.tolerance = rotation ? 0.5 : 0.01;
        if (auto t = optionalNumber(body, "tolerance")) c.tolerance = *t;
    }
    if (rotation) return;
    if (bounded && body.contains("value")) ctx_.error("give \"value\" or bounds (\"atLeast\", \"atMost\"), not both");
    for (auto [key, out] : {std::pair{"atLeast", &c.vectorAtLeast}, std::pair{"atMost", &c.vectorAtMost}})
        if (auto it = body.find(key); it != body.end()) {
            auto place = ctx_.at(key);
            vector3(*it, *out, true);
        }
}

ValueSource ScenarioValueReader::source(const json& v) {
    ValueSource s;
    if (!v.is_object()) {
        s.literal = v;
        return s;
    }
    if (v.contains("value")) {
        ctx_.onlyKeys(v, {"value"});
        s.literal = v["value"];
    } else if (v.contains("pref")) {
        s.kind = ValueSource::Kind::Pref;
        ctx_.onlyKeys(v, {"pref"});
        text(v, "pref", s.name);
    } else if (v.contains("classWide")) {
        s.kind = ValueSource::Kind::ClassWide;
        ctx_.onlyKeys(v, {"classWide"});
        classWideName(v, "classWide", s.name);
    } else if (v.contains("field")) {
        s.kind = ValueSource::Kind::Field;
        ctx_.onlyKeys(v, {"object", "component", "field"});
        s.target = objectMember(v);
        text(v, "component", s.component);
        text(v, "field", s.name);
    } else {
        ctx_.expected("a value: a number, {\"pref\": key}, {\"object\", \"component\", \"field\"}, "
                      "{\"classWide\": \"Type.value\"} or {\"value\": ...}",
                      v);
    }
    return s;
}

void ScenarioValueReader::classWideName(const json& body, const char* key, std::string& out) {
    text(body, key, out);
    if (!out.empty() && !isClassWideValue(out)) {
        auto place = ctx_.at(key);
        std::string known;
        for (const std::string& n : classWideValueNames()) known += (known.empty() ? "" : ", ") + n;
        ctx_.error(fmt::format("no class-wide value \"{}\" (there are {})", out, known));
    }
}

} // namespace rr
