#include "app/scenario/Scenario.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace rr {
namespace {

using json = nlohmann::json;

// Thrown inside the parser only; carries the JSON pointer of the problem.
struct BadStep {
    std::string where;
    std::string message;
};

const char* kindName(const json& v) {
    switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "an array";
    case json::value_t::object: return "an object";
    default: return "a number";
    }
}

const json& member(const json& obj, const std::string& key, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) throw BadStep{where, "missing \"" + key + "\""};
    return *it;
}

std::string text(const json& obj, const std::string& key, const std::string& where) {
    const json& v = member(obj, key, where);
    if (!v.is_string()) throw BadStep{where + "/" + key, std::string("expected a string, found ") + kindName(v)};
    return v.get<std::string>();
}

ObjectSelector selector(const json& v, const std::string& where) {
    if (v.is_string()) return {ObjectSelector::Kind::Name, v.get<std::string>(), 0};
    if (!v.is_object() || v.size() != 1)
        throw BadStep{where, "expected an object name, or {\"name\": ...}, {\"tag\": ...} or {\"id\": ...}"};
    if (v.contains("name")) return {ObjectSelector::Kind::Name, text(v, "name", where), 0};
    if (v.contains("tag")) return {ObjectSelector::Kind::Tag, text(v, "tag", where), 0};
    if (v.contains("id")) {
        const json& id = v["id"];
        if (!id.is_number_integer()) throw BadStep{where + "/id", std::string("expected a whole number, found ") + kindName(id)};
        return {ObjectSelector::Kind::Id, {}, id.get<int>()};
    }
    throw BadStep{where, "expected \"name\", \"tag\" or \"id\""};
}

std::vector<std::string> keyList(const json& v, const std::string& where) {
    if (v.is_string()) return {v.get<std::string>()};
    if (!v.is_array()) throw BadStep{where, std::string("expected a key name or a list of them, found ") + kindName(v)};
    std::vector<std::string> out;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_string()) throw BadStep{where + "/" + std::to_string(i), "expected a key name"};
        out.push_back(v[i].get<std::string>());
    }
    return out;
}

int wholeNumber(const json& v, const std::string& where) {
    if (!v.is_number_integer() || v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX)
        throw BadStep{where, std::string("expected a 32-bit whole number, found ") + kindName(v)};
    return v.get<int>();
}

bool boolean(const json& v, const std::string& where) {
    if (!v.is_boolean()) throw BadStep{where, std::string("expected true or false, found ") + kindName(v)};
    return v.get<bool>();
}

ScenarioStep parseStep(const json& s, size_t index) {
    using A = ScenarioStep::Action;
    const std::string where = "/steps/" + std::to_string(index);
    if (!s.is_object()) throw BadStep{where, std::string("expected an object, found ") + kindName(s)};
    ScenarioStep step;
    step.index = index;
    if (auto it = s.find("at"); it != s.end()) {
        if (!it->is_number() || it->get<double>() < 0) throw BadStep{where + "/at", "expected seconds (a number >= 0)"};
        step.at = it->get<double>();
    }
    if (auto it = s.find("frame"); it != s.end()) {
        if (!it->is_number_integer() || it->get<long>() < 0) throw BadStep{where + "/frame", "expected a frame number >= 0"};
        step.frame = it->get<long>();
    }
    if (step.at && step.frame) throw BadStep{where, "give \"at\" or \"frame\", not both"};

    static const std::pair<const char*, A> kActions[] = {
        {"call", A::Call}, {"hold", A::Hold}, {"release", A::Release}, {"press", A::Press},
        {"click", A::Click}, {"setPref", A::SetPref}, {"online", A::SetOnline},
        {"expectPref", A::ExpectPref}, {"expectActive", A::ExpectActive}, {"expectField", A::ExpectField},
        {"expectLog", A::ExpectLog}, {"expectNoLog", A::ExpectNoLog}, {"expectText", A::ExpectText},
    };
    const char* found = nullptr;
    for (auto& [name, action] : kActions)
        if (s.contains(name)) {
            if (found) throw BadStep{where, fmt::format("one action per step: found \"{}\" and \"{}\"", found, name)};
            found = name;
            step.action = action;
        }
    if (!found) throw BadStep{where, "missing an action (call, hold, release, press, click, setPref, online, expectPref, "
                                     "expectActive, expectField, expectLog, expectNoLog, expectText)"};
    for (auto& [key, v] : s.items())
        if (key != "at" && key != "frame" && key != "note" && key != found)
            throw BadStep{where + "/" + key, "unknown key"};

    const json& body = s[found];
    const std::string at = where + "/" + found;
    switch (step.action) {
    case A::Call:
    case A::ExpectField:
        if (!body.is_object()) throw BadStep{at, "expected an object"};
        step.target = selector(member(body, "object", at), at + "/object");
        step.component = text(body, "component", at);
        if (step.action == A::Call) {
            step.name = text(body, "method", at);
            step.value = body.value("arg", json());
        } else {
            step.name = text(body, "field", at);
            for (const char* bound : {"atLeast", "atMost"})
                if (auto it = body.find(bound); it != body.end()) {
                    if (!it->is_number()) throw BadStep{at + "/" + bound, std::string("expected a number, found ") + kindName(*it)};
                    (std::string(bound) == "atLeast" ? step.atLeast : step.atMost) = it->get<double>();
                }
            const bool bounded = step.atLeast || step.atMost;
            if (bounded && body.contains("value")) throw BadStep{at, "give \"value\" or bounds (\"atLeast\", \"atMost\"), not both"};
            if (!bounded) step.value = member(body, "value", at);
        }
        break;
    case A::Hold:
    case A::Release:
    case A::Press: step.keys = keyList(body, at); break;
    case A::Click: step.target = selector(body, at); break;
    case A::SetPref:
    case A::ExpectPref:
        if (!body.is_object()) throw BadStep{at, "expected {\"key\": ..., \"value\": ...}"};
        step.name = text(body, "key", at);
        step.value = wholeNumber(member(body, "value", at), at + "/value");
        break;
    case A::SetOnline: step.flag = boolean(body, at); break;
    case A::ExpectActive:
        if (!body.is_object()) throw BadStep{at, "expected {\"object\": ..., \"active\": true|false}"};
        step.target = selector(member(body, "object", at), at + "/object");
        step.flag = boolean(member(body, "active", at), at + "/active");
        break;
    case A::ExpectLog:
    case A::ExpectNoLog:
        if (!body.is_string()) throw BadStep{at, std::string("expected the exact log line, found ") + kindName(body)};
        step.name = body.get<std::string>();
        break;
    case A::ExpectText:
        if (!body.is_object()) throw BadStep{at, "expected {\"object\": ..., \"text\": ...}"};
        step.target = selector(member(body, "object", at), at + "/object");
        step.name = text(body, "text", at);
        break;
    }
    return step;
}

} // namespace

std::string ObjectSelector::describe() const {
    switch (kind) {
    case Kind::Tag: return "tagged \"" + text + "\"";
    case Kind::Id: return "with id " + std::to_string(id);
    default: return "\"" + text + "\"";
    }
}

std::string ScenarioStep::describeWhen() const {
    if (at) return fmt::format("step {} (at {} s)", index + 1, *at);
    if (frame) return fmt::format("step {} (frame {})", index + 1, *frame);
    return fmt::format("step {}", index + 1);
}

std::optional<Scenario> parseScenario(const std::string& file, const std::string& content, std::string& error) {
    json doc;
    try {
        doc = json::parse(content);
    } catch (const json::parse_error& e) {
        error = file + ": malformed JSON: " + e.what();
        return std::nullopt;
    }
    Scenario sc;
    sc.file = file;
    try {
        if (!doc.is_object()) throw BadStep{"", "expected an object with \"steps\""};
        for (auto& [key, v] : doc.items())
            if (key != "steps" && key != "note") throw BadStep{"/" + key, "unknown key"};
        const json& steps = member(doc, "steps", "");
        if (!steps.is_array()) throw BadStep{"/steps", std::string("expected a list of steps, found ") + kindName(steps)};
        for (size_t i = 0; i < steps.size(); ++i) sc.steps.push_back(parseStep(steps[i], i));
    } catch (const BadStep& bad) {
        error = file + ":" + (bad.where.empty() ? "/" : bad.where) + ": " + bad.message;
        return std::nullopt;
    }
    return sc;
}

std::optional<Scenario> loadScenario(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream buf;
    buf << in.rdbuf();
    return parseScenario(path, buf.str(), error);
}

} // namespace rr
