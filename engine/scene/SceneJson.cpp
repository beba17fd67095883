// The JSON of scene, template and build files: nlohmann's parser, watched for keys given twice
// (which it would take silently, the last one winning).
#include <map>
#include <vector>

#include "engine/scene/DecodeContext.h"
#include "engine/scene/SceneLoader.h"

namespace rr {

namespace {

using nlohmann::json;

// Follows the parse event by event to know the JSON pointer of each key, and reports every
// key that an object gives more than once (once per key, at its pointer).
class DuplicateKeys {
public:
    DuplicateKeys(const std::string& file, std::vector<SceneError>& errors) : file_(file), errors_(errors) {}

    bool operator()(int, json::parse_event_t event, json& parsed) {
        using E = json::parse_event_t;
        switch (event) {
        case E::object_start: open_.emplace_back(true); break;
        case E::array_start: open_.emplace_back(false); break;
        case E::key: {
            Open& o = open_.back();
            o.key = parsed.get<std::string>();
            if (++o.seen[o.key] == 2) errors_.push_back({file_, pointer(), "duplicate key \"" + o.key + "\""});
            break;
        }
        case E::object_end:
        case E::array_end:
            open_.pop_back();
            elementDone();
            break;
        case E::value: elementDone(); break;
        }
        return true;
    }

private:
    // An object or array still being read, and where in it the parse is.
    struct Open {
        explicit Open(bool isObject) : object(isObject) {}
        bool object;
        std::string key;                   // object: the member being read
        size_t index = 0;                  // array: the element being read
        std::map<std::string, int> seen;   // object: how often each key came
    };

    void elementDone() {
        if (!open_.empty() && !open_.back().object) ++open_.back().index;
    }

    std::string pointer() const {
        std::string out;
        for (const Open& o : open_) out += "/" + (o.object ? pointerStep(o.key) : std::to_string(o.index));
        return out;
    }

    const std::string& file_;
    std::vector<SceneError>& errors_;
    std::vector<Open> open_;
};

} // namespace

std::optional<nlohmann::json> parseSceneJson(const std::string& file, std::string_view text,
                                             std::vector<SceneError>& errors) {
    // e.what() reads "[json.exception.parse_error.101] parse error at line 3, column 5: <detail>";
    // a number too large for a double has no position.
    auto fail = [&](const std::string& what) {
        const size_t at = what.find("at line ");
        const size_t tail = what.find("] ");
        const std::string detail = at != std::string::npos     ? " " + what.substr(at)
                                   : tail != std::string::npos ? ": " + what.substr(tail + 2)
                                                               : ": " + what;
        errors.push_back({file, "", "malformed JSON" + detail});
        return std::nullopt;
    };
    std::vector<SceneError> duplicates;
    try {
        json doc = json::parse(text.begin(), text.end(), DuplicateKeys(file, duplicates));
        if (duplicates.empty()) return doc;
    } catch (const json::exception& e) {
        return fail(e.what());
    }
    // Which of the two values was meant is unknown: the file is refused like a malformed one.
    for (SceneError& e : duplicates) errors.push_back(std::move(e));
    return std::nullopt;
}

} // namespace rr
