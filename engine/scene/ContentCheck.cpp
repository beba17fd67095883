#include "engine/scene/ContentCheck.h"

#include <map>
#include <set>

#include "engine/scene/BuildList.h"
#include "engine/scene/SceneLoader.h"

namespace rr {

namespace {

// Checks each template the first time it is named and remembers the outcome.
class TemplateChecker final : public TemplateSource {
public:
    TemplateChecker(const Registry& registry, std::string contentRoot)
        : registry_(registry), contentRoot_(std::move(contentRoot)) {}

    TemplateStatus resolve(const std::string& path, GameObject*& root, std::vector<SceneError>& errors) override {
        root = nullptr;
        if (auto it = checked_.find(path); it != checked_.end()) return it->second;
        if (checking_.contains(path)) return TemplateStatus::Cycle;
        SceneFile f = readSceneFile(contentRoot_, "templates/" + path);
        TemplateStatus status = TemplateStatus::Missing;
        if (f.readable) {
            checking_.insert(path);
            if (f.json)
                f.errors = SceneLoader(registry_, *this, contentRoot_).check(f.file, *f.json, FileKind::Template);
            checking_.erase(path);
            status = f.errors.empty() ? TemplateStatus::Ok : TemplateStatus::Broken;
            if (status == TemplateStatus::Ok) files_[path] = std::move(*f.json);
            for (SceneError& e : f.errors) errors.push_back(std::move(e));
        }
        checked_[path] = status;
        return status;
    }

    const nlohmann::json* document(const std::string& path) const override {
        auto it = files_.find(path);
        return it == files_.end() ? nullptr : &it->second;
    }

private:
    const Registry& registry_;
    std::string contentRoot_;
    std::map<std::string, TemplateStatus> checked_;
    std::map<std::string, nlohmann::json> files_;  // the clean ones
    std::set<std::string> checking_;
};

} // namespace

std::vector<SceneError> checkContent(const Registry& registry, const std::string& contentRoot) {
    std::vector<SceneError> errors;
    const BuildList list = BuildList::load(contentRoot, errors);
    TemplateChecker templates(registry, contentRoot);
    const SceneLoader loader(registry, templates, contentRoot);
    for (const BuildList::Entry& entry : list.entries()) {
        SceneFile f = readSceneFile(contentRoot, entry.file);
        if (f.json) f.errors = loader.check(f.file, *f.json, FileKind::Scene);
        for (SceneError& e : f.errors) errors.push_back(std::move(e));
    }
    return errors;
}

} // namespace rr
