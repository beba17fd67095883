#include "engine/scene/BuildList.h"

#include <limits>

#include "engine/scene/ContentPath.h"
#include "engine/scene/DecodeContext.h"
#include "engine/scene/SceneLoader.h"

namespace rr {

namespace {

struct Reader {
    std::vector<SceneError>& errors;
    void error(std::string pointer, std::string message) {
        errors.push_back({BuildList::kFile, std::move(pointer), std::move(message)});
    }
};

} // namespace

BuildList BuildList::load(const std::string& contentRoot, std::vector<SceneError>& errors) {
    BuildList list;
    SceneFile f = readSceneFile(contentRoot, kFile);
    for (SceneError& e : f.errors) errors.push_back(std::move(e));
    if (!f.json) return list;
    const nlohmann::json& doc = *f.json;
    Reader r{errors};
    if (!doc.is_object() || !doc.contains("scenes")) {
        r.error("", R"(expected {"scenes": [{"index": 0, "file": "scenes/boot.json"}, ...]})");
        return list;
    }
    for (const auto& [key, value] : doc.items())
        if (key != "scenes") r.error("/" + key, "unknown field \"" + key + "\"");
    const nlohmann::json& scenes = doc["scenes"];
    if (!scenes.is_array()) {
        r.error("/scenes", "expected an array of scenes, found " + describeJson(scenes));
        return list;
    }
    for (size_t i = 0; i < scenes.size(); ++i) {
        const std::string at = "/scenes/" + std::to_string(i);
        const nlohmann::json& s = scenes[i];
        if (!s.is_object() || !s.contains("index") || !s.contains("file")) {
            r.error(at, R"(expected {"index": n, "file": "scenes/name.json"}, found )" + describeJson(s));
            continue;
        }
        bool good = true;
        for (const auto& [key, value] : s.items())
            if (key != "index" && key != "file") {
                r.error(at + "/" + pointerStep(key), "unknown field \"" + key + "\"");
                good = false;
            }
        const nlohmann::json& index = s["index"];
        if (!index.is_number_integer() || index.get<int64_t>() < 0 ||
            index.get<int64_t>() > std::numeric_limits<int>::max()) {
            r.error(at + "/index", "expected a build index (an integer, 0 or more), found " + describeJson(index));
            good = false;
        } else if (list.file(index.get<int>())) {
            r.error(at + "/index", "build index " + index.dump() + " is listed twice");
            good = false;
        }
        const nlohmann::json& file = s["file"];
        std::optional<std::string> path;
        if (!file.is_string()) {
            r.error(at + "/file", "expected a scene file path, found " + describeJson(file));
            good = false;
        } else if (!(path = safeRelativePath(file.get<std::string>()))) {
            r.error(at + "/file", "scene path \"" + file.get<std::string>() +
                                      "\" must be relative and stay inside the content folder");
            good = false;
        }
        if (good) list.entries_.push_back({index.get<int>(), *path});
    }
    return list;
}

const std::string* BuildList::file(int index) const {
    for (const Entry& e : entries_)
        if (e.index == index) return &e.file;
    return nullptr;
}

} // namespace rr
