#include <fmt/format.h>

#include <map>

#include "app/scenario/Scenario.h"
#include "app/scenario/ScenarioValueReader.h"
#include "engine/scene/ContentPath.h"
#include "engine/scene/DecodeContext.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneLoader.h"

namespace rr {
namespace {

using json = nlohmann::json;
using Kind = Check::Kind;
using Action = ScenarioStep::Action;

// Deeper values are refused before they are parsed: copying, comparing or printing a value
// recurses once per level, and a scenario has no use for more than a few.
constexpr int kMaxNesting = 64;

// Scenario files reference nothing by id; the decoding context still wants a resolver.
class NoRefs : public RefResolver {
public:
    Resolved object(int, std::string_view, DecodeContext& ctx) override { return none(ctx); }
    Resolved component(int, std::string_view, std::string_view, DecodeContext& ctx) override { return none(ctx); }
    Resolved templateRoot(std::string_view, DecodeContext& ctx) override { return none(ctx); }

private:
    static Resolved none(DecodeContext& ctx) {
        ctx.error("scenarios name objects by name, tag or id, not by reference");
        return {};
    }
};

// The deepest nesting of arrays and objects in `text`, stopping once past `limit`.
int nestingDepth(const std::string& text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) break;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

const std::pair<const char*, Kind> kChecks[] = {
    {"expectPref", Kind::Pref},         {"expectActive", Kind::Active},       {"expectField", Kind::Field},
    {"expectLog", Kind::Log},           {"expectNoLog", Kind::NoLog},         {"expectText", Kind::Text},
    {"expectPosition", Kind::Position}, {"expectRotation", Kind::Rotation},   {"expectVelocity", Kind::Velocity},
    {"expectEnabled", Kind::Enabled},   {"expectTimeScale", Kind::TimeScale}, {"expectPlaying", Kind::Playing},
    {"expectClassWide", Kind::ClassWide}, {"expectDestroyed", Kind::Destroyed}, {"expectCompare", Kind::Compare},
};

const std::pair<const char*, Action> kActions[] = {
    {"call", Action::Call},       {"hold", Action::Hold},         {"release", Action::Release},
    {"press", Action::Press},     {"click", Action::Click},       {"setPref", Action::SetPref},
    {"online", Action::SetOnline}, {"setField", Action::SetField}, {"print", Action::Print},
    {"waitUntil", Action::WaitUntil},
};

const char* checkName(std::string_view key) {
    for (auto& [name, kind] : kChecks)
        if (key == name) return name;
    return nullptr;
}

std::string actionList() {
    std::string out;
    for (auto& [name, action] : kActions) out += std::string(out.empty() ? "" : ", ") + name;
    for (auto& [name, kind] : kChecks) out += std::string(", ") + name;
    return out;
}

NumberBounds atLeastOnce() {
    NumberBounds b;
    b.atLeast = 1;
    return b;
}

NumberBounds exactly(double value) {
    NumberBounds b;
    b.value = value;
    return b;
}

// Reads one scenario into `sc`, reporting every problem through the context.
class ScenarioReader : ScenarioValueReader {
public:
    explicit ScenarioReader(DecodeContext& ctx) : ScenarioValueReader(ctx) {}

    void read(const json& doc, Scenario& sc) {
        if (!doc.is_object()) return ctx_.expected("an object with \"steps\"", doc);
        ctx_.onlyKeys(doc, {"steps", "note"});
        const json* steps = member(doc, "steps");
        if (!steps) return;
        auto place = ctx_.at("steps");
        if (!steps->is_array()) return ctx_.expected("a list of steps", *steps);
        for (size_t i = 0; i < steps->size(); ++i) {
            auto item = ctx_.at(i);
            sc.steps.push_back(step((*steps)[i], i));
        }
    }

private:

    std::optional<size_t> since(const json& body) {
        auto it = body.find("since");
        if (it == body.end()) return std::nullopt;
        auto place = ctx_.at("since");
        if (!it->is_string()) {
            ctx_.expected("the label of an earlier step", *it);
            return std::nullopt;
        }
        auto label = labels_.find(it->get<std::string>());
        if (label == labels_.end()) {
            ctx_.error("no earlier step is labelled \"" + it->get<std::string>() + "\"");
            return std::nullopt;
        }
        return label->second;
    }

    void logCheck(const json& body, Check& c) {
        if (body.is_string()) {
            c.name = body.get<std::string>();
            if (c.kind == Kind::Log) c.bounds = atLeastOnce();
            return;
        }
        if (!body.is_object()) return ctx_.expected("the exact log line, or {\"line\": ...}", body);
        if (c.kind == Kind::Log) ctx_.onlyKeys(body, {"line", "count", "atLeast", "atMost", "since"});
        else ctx_.onlyKeys(body, {"line", "since"});
        text(body, "line", c.name);
        c.since = since(body);
        if (c.kind == Kind::NoLog) return;
        if (body.contains("count") || body.contains("atLeast") || body.contains("atMost")) c.bounds = bounds(body, nullptr, "count");
        else c.bounds = atLeastOnce();
    }

    Check check(Kind kind, const json& body) {
        Check c;
        c.kind = kind;
        switch (kind) {
        case Kind::Pref:
            if (!object(body, "{\"key\": ..., \"value\": ...}")) break;
            ctx_.onlyKeys(body, {"key", "value", "atLeast", "atMost"});
            text(body, "key", c.name);
            if (body.contains("value") && !isInt32(body["value"])) {
                auto place = ctx_.at("value");
                ctx_.expected("a 32-bit whole number", body["value"]);
            } else {
                c.bounds = bounds(body, nullptr);
            }
            break;
        case Kind::Active:
            if (!object(body, "{\"object\": ..., \"active\": true|false}")) break;
            ctx_.onlyKeys(body, {"object", "active"});
            c.target = objectMember(body);
            boolMember(body, "active", c.flag);
            break;
        case Kind::Field:
            if (!object(body, "an object")) break;
            ctx_.onlyKeys(body, {"object", "component", "field", "value", "tolerance", "atLeast", "atMost"});
            c.target = objectMember(body);
            text(body, "component", c.component);
            text(body, "field", c.name);
            c.bounds = bounds(body, &c.value);
            break;
        case Kind::Log:
        case Kind::NoLog: logCheck(body, c); break;
        case Kind::Text:
            if (!object(body, "{\"object\": ..., \"text\": ...}")) break;
            ctx_.onlyKeys(body, {"object", "text"});
            c.target = objectMember(body);
            text(body, "text", c.name);
            break;
        case Kind::Position:
        case Kind::Rotation:
        case Kind::Velocity:
            if (!object(body, "{\"object\": ..., \"value\": [x, y, z], \"tolerance\"?: ...}")) break;
            if (kind == Kind::Rotation) ctx_.onlyKeys(body, {"object", "value", "tolerance"});
            else ctx_.onlyKeys(body, {"object", "value", "tolerance", "atLeast", "atMost"});
            c.target = objectMember(body);
            vectorCheck(body, c, kind == Kind::Rotation);
            break;
        case Kind::Enabled:
            if (!object(body, "{\"object\": ..., \"component\": ..., \"enabled\": true|false}")) break;
            ctx_.onlyKeys(body, {"object", "component", "enabled"});
            c.target = objectMember(body);
            text(body, "component", c.component);
            boolMember(body, "enabled", c.flag);
            break;
        case Kind::TimeScale:
            if (body.is_number()) {
                c.bounds = exactly(body.get<double>());
            } else if (object(body, "a time scale, or {\"atLeast\"?: ..., \"atMost\"?: ...}")) {
                ctx_.onlyKeys(body, {"value", "tolerance", "atLeast", "atMost"});
                c.bounds = bounds(body, nullptr);
            }
            break;
        case Kind::Playing:
            if (!object(body, "{\"object\": ..., \"playing\": true|false}")) break;
            ctx_.onlyKeys(body, {"object", "playing"});
            c.target = objectMember(body);
            boolMember(body, "playing", c.flag);
            break;
        case Kind::ClassWide:
            if (!object(body, "{\"name\": \"Type.value\", \"value\": ...}")) break;
            ctx_.onlyKeys(body, {"name", "value", "tolerance", "atLeast", "atMost"});
            classWideName(body, "name", c.name);
            c.bounds = bounds(body, &c.value);
            break;
        case Kind::Destroyed: c.target = selector(body); break;
        case Kind::Compare: {
            if (!object(body, "{\"left\": ..., \"op\": ..., \"right\": ...}")) break;
            ctx_.onlyKeys(body, {"left", "op", "right"});
            for (auto [key, out] : {std::pair{"left", &c.left}, std::pair{"right", &c.right}})
                if (const json* v = member(body, key)) {
                    auto place = ctx_.at(key);
                    *out = source(*v);
                }
            text(body, "op", c.op);
            static constexpr std::string_view kOps[] = {"<", "<=", "==", "!=", ">=", ">"};
            if (!c.op.empty() && std::find(std::begin(kOps), std::end(kOps), c.op) == std::end(kOps)) {
                auto place = ctx_.at("op");
                ctx_.error("expected one of <, <=, ==, !=, >=, >, found \"" + c.op + "\"");
            }
            break;
        }
        }
        return c;
    }

    // The one action key of a step, or null with the error reported.
    const char* actionKey(const json& s) {
        const char* found = nullptr;
        for (auto& [key, v] : s.items()) {
            const char* name = checkName(key);
            for (auto& [a, action] : kActions)
                if (key == a) name = a;
            if (!name) continue;
            if (found) {
                ctx_.error(fmt::format("one action per step: found \"{}\" and \"{}\"", found, name));
                return nullptr;
            }
            found = name;
        }
        if (!found) ctx_.error("missing an action (" + actionList() + ")");
        return found;
    }

    void when(const json& s, ScenarioStep& step) {
        int given = 0;
        if (auto it = s.find("at"); it != s.end()) {
            ++given;
            auto place = ctx_.at("at");
            if (auto v = number(*it, "seconds (a number >= 0)"); v && *v >= 0) step.at = v;
            else if (v) ctx_.expected("seconds (a number >= 0)", *it);
        }
        if (auto it = s.find("frame"); it != s.end()) {
            ++given;
            auto place = ctx_.at("frame");
            if (isInt32(*it) && it->get<int64_t>() >= 0) step.frame = it->get<long>();
            else ctx_.expected("a frame number >= 0", *it);
        }
        if (auto it = s.find("after"); it != s.end()) {
            ++given;
            auto place = ctx_.at("after");
            if (auto v = number(*it, "seconds (a number >= 0)"); v && *v >= 0) step.after = v;
            else if (v) ctx_.expected("seconds (a number >= 0)", *it);
        }
        if (given > 1) ctx_.error("give one of \"at\", \"frame\" and \"after\", not several");
    }

    ScenarioStep step(const json& s, size_t index) {
        ScenarioStep step;
        step.index = index;
        if (!s.is_object()) {
            ctx_.expected("an object", s);
            return step;
        }
        when(s, step);
        if (auto it = s.find("label"); it != s.end()) {
            auto place = ctx_.at("label");
            if (!it->is_string() || it->get<std::string>().empty()) ctx_.expected("a label (a text)", *it);
            else if (!labels_.emplace(it->get<std::string>(), index).second)
                ctx_.error("the label \"" + it->get<std::string>() + "\" is given twice");
            else step.label = it->get<std::string>();
        }
        const char* found = actionKey(s);
        if (!found) return step;
        for (auto& [key, v] : s.items()) {
            const bool timeout = key == "timeout" && std::string_view(found) == "waitUntil";
            if (key != "at" && key != "frame" && key != "after" && key != "label" && key != "note" && key != found && !timeout) {
                auto place = ctx_.at(key);
                ctx_.error("unknown key");
            }
        }
        const json& body = s[found];
        if (std::string_view(found) == "waitUntil") {
            step.action = Action::WaitUntil;
            waitUntil(s, body, step);
            return step;
        }
        auto place = ctx_.at(found);
        for (auto& [name, kind] : kChecks)
            if (std::string_view(found) == name) {
                step.action = Action::Expect;
                step.check = check(kind, body);
                return step;
            }
        for (auto& [name, action] : kActions)
            if (std::string_view(found) == name) step.action = action;
        this->action(body, step);
        return step;
    }

    void waitUntil(const json& s, const json& body, ScenarioStep& step) {
        if (const json* t = member(s, "timeout")) {
            auto place = ctx_.at("timeout");
            if (auto v = number(*t, "seconds (a number above 0)"); v && *v > 0) step.timeout = *v;
            else if (v) ctx_.expected("seconds (a number above 0)", *t);
        }
        auto place = ctx_.at("waitUntil");
        if (!body.is_object() || body.size() != 1 || !checkName(body.begin().key())) {
            ctx_.expected("one check, such as {\"expectActive\": {...}}", body);
            return;
        }
        auto inner = ctx_.at(body.begin().key());
        for (auto& [name, kind] : kChecks)
            if (body.begin().key() == name) step.check = check(kind, body.begin().value());
    }

    void action(const json& body, ScenarioStep& step) {
        switch (step.action) {
        case Action::Call:
            if (!object(body, "an object")) break;
            ctx_.onlyKeys(body, {"object", "component", "method", "arg", "args"});
            step.target = objectMember(body);
            text(body, "component", step.component);
            text(body, "method", step.name);
            if (body.contains("arg") && body.contains("args")) {
                ctx_.error("give \"arg\" or \"args\", not both");
            } else if (auto it = body.find("arg"); it != body.end()) {
                auto place = ctx_.at("arg");
                argument(*it);
                step.args.push_back(*it);
            } else if (auto list = body.find("args"); list != body.end()) {
                auto place = ctx_.at("args");
                if (!list->is_array()) {
                    ctx_.expected("a list of arguments", *list);
                    break;
                }
                for (size_t i = 0; i < list->size(); ++i) {
                    auto item = ctx_.at(i);
                    argument((*list)[i]);
                    step.args.push_back((*list)[i]);
                }
            }
            break;
        case Action::Hold:
        case Action::Release:
        case Action::Press: step.keys = keyList(body); break;
        case Action::Click: step.target = selector(body); break;
        case Action::SetPref:
            if (!object(body, "{\"key\": ..., \"value\": ...}")) break;
            ctx_.onlyKeys(body, {"key", "value"});
            text(body, "key", step.name);
            if (const json* v = member(body, "value")) {
                auto place = ctx_.at("value");
                if (isInt32(*v)) step.value = *v;
                else ctx_.expected("a 32-bit whole number", *v);
            }
            break;
        case Action::SetOnline: boolean(body, step.flag); break;
        case Action::SetField:
            if (!object(body, "{\"object\": ..., \"component\": ..., \"field\": ..., \"value\": ...}")) break;
            ctx_.onlyKeys(body, {"object", "component", "field", "value"});
            step.target = objectMember(body);
            text(body, "component", step.component);
            text(body, "field", step.name);
            if (const json* v = member(body, "value")) step.value = *v;
            break;
        case Action::Print: step.source = source(body); break;
        case Action::Expect:
        case Action::WaitUntil: break;
        }
    }

    std::map<std::string, size_t> labels_;
};

} // namespace

std::optional<Scenario> parseScenario(const std::string& file, const std::string& content, std::vector<SceneError>& errors) {
    const size_t before = errors.size();
    if (nestingDepth(content, kMaxNesting) > kMaxNesting) {
        errors.push_back({file, "", fmt::format("values nest deeper than {} levels", kMaxNesting)});
        return std::nullopt;
    }
    auto doc = parseSceneJson(file, content, errors);
    if (!doc) return std::nullopt;
    Scenario sc;
    sc.file = file;
    Registry noTypes;
    NoRefs noRefs;
    DecodeContext ctx(noTypes, file, errors, noRefs, nullptr, "");
    ScenarioReader(ctx).read(*doc, sc);
    if (errors.size() != before) return std::nullopt;
    return sc;
}

std::optional<Scenario> loadScenario(const std::string& path, std::vector<SceneError>& errors) {
    auto text = readTextFile(path);
    if (!text) {
        errors.push_back({path, "", "cannot be read (only a regular file of at most " +
                                        std::to_string(kMaxTextFileBytes / (1024 * 1024)) + " MB is read)"});
        return std::nullopt;
    }
    return parseScenario(path, *text, errors);
}

} // namespace rr
