/*
 * Turns the text of a scenario file into a list of steps, or into errors that each carry their
 * place in the file. Nesting is measured on the raw text first, then the JSON is parsed, then a
 * reader walks the steps in file order. Each step is split into its one action key, its own keys
 * such as timing and label, and the action's body. Reading goes on after an error so that one pass
 * can report many, and a scenario with an error is dropped as a whole. Labels gathered on the way
 * let log checks refer to steps.
 */
#include <fmt/format.h>

#include <map>

#include "app/scenario/Scenario.h"
#include "app/scenario/ScenarioValueReader.h"
#include "engine/scene/ContentPath.h"
#include "engine/scene/DecodeContext.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/StructDecoder.h"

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
    // Each kind of reference ends here: the error is recorded at the place being decoded and the
    // result is empty.
    static Resolved none(DecodeContext& ctx) {
        ctx.error("scenarios name objects by name, tag or id, not by reference");
        return {};
    }
};

// The deepest nesting of arrays and objects in `text`, stopping once past `limit`.
int nestingDepth(const std::string& text, int limit) {
    // Works on characters alone, so it runs before any JSON is built. Brackets inside strings do
    // not count: {"a": [1, "["]} has depth 2.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // One level past the limit is enough to refuse the text: with a limit of 64 the scan
            // ends at 65.
            if (deepest > limit) break;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// Maps the key of a check to its kind, both for a step of its own and inside waitUntil. A new kind
// needs a row here, a case in check() and one in ScenarioRunner::evaluate.
const std::pair<const char*, Kind> kChecks[] = {
    {"expectPref", Kind::Pref},         {"expectActive", Kind::Active},       {"expectField", Kind::Field},
    {"expectLog", Kind::Log},           {"expectNoLog", Kind::NoLog},         {"expectText", Kind::Text},
    {"expectPosition", Kind::Position}, {"expectRotation", Kind::Rotation},   {"expectVelocity", Kind::Velocity},
    {"expectEnabled", Kind::Enabled},   {"expectTimeScale", Kind::TimeScale}, {"expectPlaying", Kind::Playing},
    {"expectClassWide", Kind::ClassWide}, {"expectDestroyed", Kind::Destroyed}, {"expectCompare", Kind::Compare},
};

// Expect has no row, because a step gets that action from any key in kChecks.
const std::pair<const char*, Action> kActions[] = {
    {"call", Action::Call},       {"hold", Action::Hold},         {"release", Action::Release},
    {"press", Action::Press},     {"click", Action::Click},       {"setPref", Action::SetPref},
    {"online", Action::SetOnline}, {"setField", Action::SetField}, {"print", Action::Print},
    {"waitUntil", Action::WaitUntil},
};

// Returns the table's own string, not the key passed in, so the result stays valid after the JSON
// is gone; null when the key is no check.
const char* checkName(std::string_view key) {
    for (auto& [name, kind] : kChecks)
        if (key == name) return name;
    return nullptr;
}

std::string actionList() {
    std::string out;
    for (auto& [name, action] : kActions) out += std::string(out.empty() ? "" : ", ") + name;
    // The comma is unconditional because the actions before it have already put text in the list.
    for (auto& [name, kind] : kChecks) out += std::string(", ") + name;
    return out;
}

// evaluateLog words this exact shape, a lower bound of 1 and nothing else, as a line that was not
// written.
NumberBounds atLeastOnce() {
    NumberBounds b;
    b.atLeast = 1;
    return b;
}

// The tolerance stays 0, so only the number itself matches.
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
        StructDecoder d(doc, ctx_, "a scenario", {"steps", "note"});
        if (!d) return;
        json steps;
        if (!d.required("steps", steps)) return;
        // While held, a place adds its key or index to the JSON pointer of the errors reported, so
        // it is kept in a named variable until its part has been read.
        auto place = ctx_.at("steps");
        if (!steps.is_array()) return ctx_.expected("a list of steps", steps);
        for (size_t i = 0; i < steps.size(); ++i) {
            auto item = ctx_.at(i);
            // A step is added even when it had errors, so the position in the list stays equal to
            // the index in the file.
            sc.steps.push_back(step(steps[i], i));
        }
    }

private:
    // The step labelled by "since", an earlier one.
    std::optional<size_t> since(StructDecoder& d) {
        std::string name;
        if (!d.optional("since", name)) return std::nullopt;
        // Labels are collected as the steps are read, so one given further down the file is not
        // found.
        if (auto label = labels_.find(name); label != labels_.end()) return label->second;
        auto place = ctx_.at("since");
        ctx_.error("no earlier step is labelled \"" + name + "\"");
        return std::nullopt;
    }

    // Accepts the bare line or an object with the line and its options. By the end a Log check has
    // bounds on one path or another, or an error was reported; NoLog carries none, since
    // evaluateLog wants a count of zero for it.
    void logCheck(const json& body, Check& c) {
        if (body.is_string()) {
            c.name = body.get<std::string>();
            if (c.kind == Kind::Log) c.bounds = atLeastOnce();
            return;
        }
        if (!body.is_object()) return ctx_.expected("the exact log line, or {\"line\": ...}", body);
        if (c.kind == Kind::NoLog) {
            StructDecoder d(body, ctx_, "a log check", {"line", "since"});
            d.required("line", c.name);
            c.since = since(d);
            return;
        }
        StructDecoder d(body, ctx_, "a log check", {"line", "count", "atLeast", "atMost", "since"});
        d.required("line", c.name);
        c.since = since(d);
        // Any of the three keys replaces the default. {"line": "Go", "count": 2} asks for exactly
        // two lines, while "since" alone moves the start and still asks for at least one.
        if (d.find("count") || d.find("atLeast") || d.find("atMost")) c.bounds = bounds(d, nullptr, "count");
        else c.bounds = atLeastOnce();
    }

    // Fills in just the parts its kind uses. When a body cannot be read the check comes back half
    // filled, which does no harm because parseScenario returns no scenario once an error was
    // recorded.
    Check check(Kind kind, const json& body) {
        Check c;
        c.kind = kind;
        switch (kind) {
        case Kind::Pref: {
            StructDecoder d(body, ctx_, "a preference check", {"key", "value", "atLeast", "atMost"});
            if (!d) break;
            d.required("key", c.name);
            // Preferences are read back with getInt, so a value such as 2.5 could not match and is
            // refused here.
            if (d.find("value") && !isInt32(*d.find("value"))) d.check("value", false, "a 32-bit whole number");
            else c.bounds = bounds(d, nullptr);
            break;
        }
        case Kind::Active: {
            StructDecoder d(body, ctx_, "an active check", {"object", "active"});
            if (!d) break;
            d.required("object", c.target);
            d.required("active", c.flag);
            break;
        }
        case Kind::Field: {
            StructDecoder d(body, ctx_, "a field check", {"object", "component", "field", "value", "tolerance", "atLeast", "atMost"});
            if (!d) break;
            d.required("object", c.target);
            d.required("component", c.component);
            d.required("field", c.name);
            // The check's value is passed along to hold an exact value that bounds cannot express,
            // such as a text; missValue compares against it.
            c.bounds = bounds(d, &c.value);
            break;
        }
        case Kind::Log:
        case Kind::NoLog: logCheck(body, c); break;
        case Kind::Text: {
            StructDecoder d(body, ctx_, "a text check", {"object", "text"});
            if (!d) break;
            d.required("object", c.target);
            d.required("text", c.name);
            break;
        }
        case Kind::Position:
        case Kind::Velocity:
        case Kind::Rotation: {
            // evaluateVector judges a rotation only by its angle to a wanted one, so lower and
            // upper bounds per axis are not among its keys.
            const bool rotation = kind == Kind::Rotation;
            StructDecoder d(body, ctx_, "a vector check",
                            rotation ? std::initializer_list<std::string_view>{"object", "value", "tolerance"}
                                     : std::initializer_list<std::string_view>{"object", "value", "tolerance", "atLeast", "atMost"});
            if (!d) break;
            d.required("object", c.target);
            vectorCheck(d, c, rotation);
            break;
        }
        case Kind::Enabled: {
            StructDecoder d(body, ctx_, "an enabled check", {"object", "component", "enabled"});
            if (!d) break;
            d.required("object", c.target);
            d.required("component", c.component);
            d.required("enabled", c.flag);
            break;
        }
        case Kind::TimeScale:
            // The short form {"expectTimeScale": 0} means exactly that number.
            if (body.is_number()) {
                c.bounds = exactly(body.get<double>());
            } else if (StructDecoder d(body, ctx_, "a time scale, or a time-scale check", {"value", "tolerance", "atLeast", "atMost"}); d) {
                c.bounds = bounds(d, nullptr);
            }
            break;
        case Kind::Playing: {
            StructDecoder d(body, ctx_, "a playing check", {"object", "playing"});
            if (!d) break;
            d.required("object", c.target);
            d.required("playing", c.flag);
            break;
        }
        case Kind::ClassWide: {
            StructDecoder d(body, ctx_, "a class-wide check", {"name", "value", "tolerance", "atLeast", "atMost"});
            if (!d) break;
            classWideName(d, "name", c.name);
            c.bounds = bounds(d, &c.value);
            break;
        }
        // The body is the object selector itself, with no "object" key around it.
        case Kind::Destroyed: FieldCodec<ObjectSelector>::decode(body, c.target, ctx_); break;
        case Kind::Compare: {
            StructDecoder d(body, ctx_, "a comparison", {"left", "op", "right"});
            if (!d) break;
            d.required("left", c.left);
            d.required("right", c.right);
            static constexpr std::string_view kOps[] = {"<", "<=", "==", "!=", ">=", ">"};
            // evaluateCompare takes whatever is not one of the first five operators for ">", so a
            // misspelt one has to be stopped here.
            if (d.required("op", c.op) && std::find(std::begin(kOps), std::end(kOps), c.op) == std::end(kOps)) {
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
        // Looks through the step's keys for the one that names an action or a check. Other keys
        // are passed over here and left to when(). With both "call" and "press" in a step the
        // error names the two and the step is not read further.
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

    // A step's own keys: when it runs, its label and note; the action is read on its own.
    void when(const json& s, ScenarioStep& step, const char* action) {
        // The list of accepted keys contains the action just found, so that key is not taken for
        // an unknown one. "timeout" is accepted for waitUntil alone.
        const bool wait = std::string_view(action) == "waitUntil";
        StructDecoder d(s, ctx_, "a step",
                        wait ? std::initializer_list<std::string_view>{"at", "frame", "after", "label", "note", "waitUntil", "timeout"}
                             : std::initializer_list<std::string_view>{"at", "frame", "after", "label", "note", action});
        double seconds = 0;
        if (d.notNegative("at", seconds)) step.at = seconds;
        if (d.notNegative("after", seconds)) step.after = seconds;
        int frame = 0;
        if (d.notNegative("frame", frame)) step.frame = frame;
        // Counts the keys that are present, whether or not their values could be read: "at" with
        // "frame" makes 2 and is refused. Giving none of them is accepted.
        if ((d.find("at") != nullptr) + (d.find("frame") != nullptr) + (d.find("after") != nullptr) > 1)
            d.error("give one of \"at\", \"frame\" and \"after\", not several");
        std::string label;
        if (d.optional("label", label)) {
            auto place = ctx_.at("label");
            if (label.empty()) ctx_.expected("a label (a text)", *d.find("label"));
            else if (!labels_.emplace(label, step.index).second) ctx_.error("the label \"" + label + "\" is given twice");
            else step.label = label;
        }
        // A wait must say how long it may last, and 0 is refused as well as a missing timeout.
        if (wait && d.required("timeout", step.timeout)) d.check("timeout", step.timeout > 0, "seconds (a number above 0)");
    }

    // The action key is found first because the accepted keys depend on it, and the step's own
    // keys are read before the action's body. A step that is no object, or has no single action,
    // comes back with its index alone.
    ScenarioStep step(const json& s, size_t index) {
        ScenarioStep step;
        step.index = index;
        if (!s.is_object()) {
            ctx_.expected("a step object", s);
            return step;
        }
        const char* found = actionKey(s);
        if (!found) return step;
        when(s, step, found);
        const json& body = s[found];
        // Taken before the place below is opened, because waitUntil() opens its own; otherwise the
        // key would stand twice in the pointer.
        if (std::string_view(found) == "waitUntil") {
            step.action = Action::WaitUntil;
            waitUntil(body, step);
            return step;
        }
        auto place = ctx_.at(found);
        for (auto& [name, kind] : kChecks)
            if (std::string_view(found) == name) {
                // A check used as a step of its own becomes an Expect action holding that check.
                step.action = Action::Expect;
                step.check = check(kind, body);
                return step;
            }
        for (auto& [name, action] : kActions)
            if (std::string_view(found) == name) step.action = action;
        this->action(body, step);
        return step;
    }

    void waitUntil(const json& body, ScenarioStep& step) {
        auto place = ctx_.at("waitUntil");
        // The tests run in this order for a reason: the first key may only be looked at once the
        // body is known to be an object with one entry.
        if (!body.is_object() || body.size() != 1 || !checkName(body.begin().key())) {
            ctx_.expected("one check, such as {\"expectActive\": {...}}", body);
            return;
        }
        // Together with the place above, an error in the third step's check is reported under
        // /steps/2/waitUntil/expectActive.
        auto inner = ctx_.at(body.begin().key());
        for (auto& [name, kind] : kChecks)
            if (body.begin().key() == name) step.check = check(kind, body.begin().value());
    }

    // Reads the body by the action that step() has already set. Bodies with several parts go
    // through a decoder, while clicks, prints, keys and the online flag are read directly.
    void action(const json& body, ScenarioStep& step) {
        switch (step.action) {
        case Action::Call: {
            StructDecoder d(body, ctx_, "a call", {"object", "component", "method", "arg", "args"});
            if (!d) break;
            d.required("object", step.target);
            d.required("component", step.component);
            d.required("method", step.name);
            // "arg" is one argument even when it is a list: "arg": [1, 2] passes a single list,
            // "args": [1, 2] passes two numbers. With neither key the list stays empty and the
            // method is called without arguments.
            if (d.find("arg") && d.find("args")) {
                d.error("give \"arg\" or \"args\", not both");
            } else if (const json* arg = d.find("arg")) {
                auto place = ctx_.at("arg");
                argument(*arg);
                step.args.push_back(*arg);
            } else if (const json* list = d.find("args")) {
                auto place = ctx_.at("args");
                if (!list->is_array()) {
                    ctx_.expected("a list of arguments", *list);
                    break;
                }
                for (size_t i = 0; i < list->size(); ++i) {
                    auto item = ctx_.at(i);
                    // Each argument is looked at under its own index, so an error points to the
                    // one at fault; what is stored is the JSON as written.
                    argument((*list)[i]);
                    step.args.push_back((*list)[i]);
                }
            }
            break;
        }
        case Action::Hold:
        case Action::Release:
        case Action::Press: step.keys = keyList(body); break;
        case Action::Click: FieldCodec<ObjectSelector>::decode(body, step.target, ctx_); break;
        case Action::SetPref: {
            StructDecoder d(body, ctx_, "a preference to set", {"key", "value"});
            if (!d) break;
            d.required("key", step.name);
            int value = 0;
            // Decoded as an int first, so the stored JSON is a whole number and not whatever the
            // file held.
            if (d.required("value", value)) step.value = value;
            break;
        }
        case Action::SetOnline: FieldCodec<bool>::decode(body, step.flag, ctx_); break;
        case Action::SetField: {
            StructDecoder d(body, ctx_, "a field to set", {"object", "component", "field", "value"});
            if (!d) break;
            d.required("object", step.target);
            d.required("component", step.component);
            d.required("field", step.name);
            // Kept as raw JSON, because the field's type is not known while the file is read; the
            // driver converts it when the step runs.
            d.required("value", step.value);
            break;
        }
        case Action::Print: FieldCodec<ValueSource>::decode(body, step.source, ctx_); break;
        case Action::Expect:
        // step() reads the bodies of these two itself, so they do not come through here.
        case Action::WaitUntil: break;
        }
    }

    // Label to step index, filled by when() and looked up by since(). It belongs to one reader, so
    // labels do not carry over between files.
    std::map<std::string, size_t> labels_;
};

} // namespace

std::optional<Scenario> parseScenario(const std::string& file, const std::string& content, std::vector<SceneError>& errors) {
    // The caller's list may already hold errors from elsewhere; only growth beyond this count
    // makes this file fail.
    const size_t before = errors.size();
    // This must come before parseSceneJson, since the limit is there to refuse deep text before it
    // is parsed.
    if (nestingDepth(content, kMaxNesting) > kMaxNesting) {
        errors.push_back({file, "", fmt::format("values nest deeper than {} levels", kMaxNesting)});
        return std::nullopt;
    }
    auto doc = parseSceneJson(file, content, errors);
    if (!doc) return std::nullopt;
    Scenario sc;
    sc.file = file;
    // No component types are registered here, so a step naming an unknown component, field or
    // method is not caught by parsing and shows up only when it runs. The registry and the
    // resolver are declared before the context that is given them and so outlive it.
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
        // The limit is turned into whole megabytes for the message, and the pointer stays empty
        // because the error concerns the file as a whole.
        errors.push_back({path, "", "cannot be read (only a regular file of at most " +
                                        std::to_string(kMaxTextFileBytes / (1024 * 1024)) + " MB is read)"});
        return std::nullopt;
    }
    return parseScenario(path, *text, errors);
}

} // namespace rr
