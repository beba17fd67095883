#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneError.h"

namespace rr {

class Registry;
class World;

// Scene files and template files share one shape; a template holds exactly one root object.
enum class FileKind { Scene, Template };

enum class TemplateStatus { Ok, Missing, Broken, Cycle };

// Templates nest deeper than this (a template naming a template naming ...) only in a faulty
// content folder; the loader refuses the reference rather than risk the stack.
constexpr int kMaxTemplateDepth = 32;

// Where the {"template": path} values of a file come from.
class TemplateSource {
public:
    virtual ~TemplateSource() = default;
    // `path` is safe and in normal form, relative to the templates folder. On Ok, `root` is the
    // template's inert root object (null when content is only checked). Broken adds the
    // template's own errors, which name the template's file.
    virtual TemplateStatus resolve(const std::string& path, GameObject*& root, std::vector<SceneError>& errors) = 0;
    // The parsed file of a template that `resolve` found Ok, for objects that copy it in place
    // ({"template": path} as an object); null where the source keeps none.
    virtual const nlohmann::json* document(const std::string& /*path*/) const { return nullptr; }

    // How many template references are being resolved inside one another right now; the loader
    // keeps the count.
    int depth() const { return depth_; }

private:
    friend class TemplateDepth;
    int depth_ = 0;
};

struct LoadResult {
    bool ok = false;
    std::vector<SceneError> errors;
    std::vector<Ref<GameObject>> roots;  // in file order
    std::unordered_map<int, Ref<GameObject>> objectsById;
};

// The JSON of a text; malformed JSON gives one error naming its line and column.
std::optional<nlohmann::json> parseSceneJson(const std::string& file, std::string_view text,
                                             std::vector<SceneError>& errors);

// A file read and parsed, not yet checked. `file` is relative to the content folder.
struct SceneFile {
    std::string file;
    bool readable = false;
    std::optional<nlohmann::json> json;
    std::vector<SceneError> errors;
};
// Touches nothing but the file, so it may run on another thread.
SceneFile readSceneFile(const std::string& contentRoot, const std::string& file);

// Turns a parsed file into objects. Every error of a file is collected before anything is
// built, and a file with any error builds nothing.
class SceneLoader {
public:
    // `contentRoot` is handed to codecs of values that name files.
    SceneLoader(const Registry& registry, TemplateSource& templates, std::string contentRoot = {})
        : registry_(registry), templates_(templates), contentRoot_(std::move(contentRoot)) {}

    // Every error of the file; builds nothing. `world` is only handed to the field codecs.
    std::vector<SceneError> check(const std::string& file, const nlohmann::json& doc, FileKind kind,
                                  World* world = nullptr) const;
    // Builds a checked file into the world's active scene within one batch, so awake and
    // onEnable run only once every reference is wired. Should an error still turn up, the
    // objects are switched off and destroyed before any of them ran.
    LoadResult build(World& world, const std::string& file, const nlohmann::json& doc, FileKind kind) const;
    // check, then build when the file is clean.
    LoadResult load(World& world, const std::string& file, const nlohmann::json& doc, FileKind kind) const;

private:
    const Registry& registry_;
    TemplateSource& templates_;
    std::string contentRoot_;
};

} // namespace rr
