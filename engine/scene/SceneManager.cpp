/*
 * Loads scenes by build index and keeps the templates they use. A request from loadScene or
 * loadSceneAsync waits in pending_, one at a time, until endOfFrame swaps the scene, while
 * loadSceneNow swaps it within the call. All three check the file before replaceScene unloads
 * anything, so a faulty file leaves the current scene in place. The manager is also the loader's
 * TemplateSource: resolve runs a further loader for a template not yet loaded, then caches its
 * root and its JSON. Failures are written to the world's log.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/ContentPath.h"
#include "engine/scene/Registry.h"

namespace rr {

SceneManager::SceneManager(World& world, const Registry& registry, std::string contentRoot)
    : world_(world), registry_(registry), contentRoot_(std::move(contentRoot)) {
    world_.setComponentCopier(&registry_);
    std::vector<SceneError> errors;
    buildList_ = BuildList::load(contentRoot_, errors);
    // A faulty build list is logged and construction goes on.
    for (const SceneError& e : errors) world_.log().write("Build list error: " + e.toString());
}

SceneManager::~SceneManager() = default;

void SceneManager::logFailure(const std::vector<SceneError>& errors) {
    for (const SceneError& e : errors) world_.log().write("Scene load failed: " + e.toString());
}

const std::string* SceneManager::sceneFile(int buildIndex) {
    const std::string* file = buildList_.file(buildIndex);
    if (!file) logFailure({{BuildList::kFile, "", "no scene has build index " + std::to_string(buildIndex)}});
    return file;
}

// The request already waiting wins; a later one is logged and dropped, not queued.
bool SceneManager::refuseWhilePending(int buildIndex) {
    if (!pending_) return false;
    world_.log().write("Scene load of build index " + std::to_string(buildIndex) + " ignored: build index " +
                       std::to_string(pending_->buildIndex) + " is still loading");
    return true;
}

std::vector<SceneError> SceneManager::checkScene(const std::string& file, const nlohmann::json& doc) {
    // Templates the scene names are loaded (and cached) while it is checked.
    return SceneLoader(registry_, *this, contentRoot_).check(file, doc, FileKind::Scene, &world_);
}

std::optional<nlohmann::json> SceneManager::readChecked(const std::string& file) {
    SceneFile f = readSceneFile(contentRoot_, file);
    // Nothing is lost by overwriting the errors, since a file that parsed has none yet.
    if (f.json) f.errors = checkScene(file, *f.json);
    if (!f.errors.empty()) {
        logFailure(f.errors);
        return std::nullopt;
    }
    return std::move(f.json);
}

// The file is read and checked at once, so false means that nothing will change. On true the old
// scene lives on until endOfFrame.
bool SceneManager::loadScene(int buildIndex) {
    if (refuseWhilePending(buildIndex)) return false;
    const std::string* file = sceneFile(buildIndex);
    if (!file) return false;
    auto doc = readChecked(*file);
    if (!doc) return false;
    // A fresh Pending has no valid `reading`, which is how endOfFrame tells this request from an
    // asynchronous one.
    pending_ = Pending{};
    pending_->buildIndex = buildIndex;
    pending_->file = *file;
    pending_->doc = std::move(*doc);
    return true;
}

AsyncLoad SceneManager::loadSceneAsync(int buildIndex) {
    auto state = std::make_shared<AsyncLoad::State>();
    const std::string* file = refuseWhilePending(buildIndex) ? nullptr : sceneFile(buildIndex);
    if (!file) {
        // A refused request still gets a handle, already done, so code waiting for it does not
        // wait forever.
        state->done = true;
        return AsyncLoad(state);
    }
    pending_ = Pending{};
    pending_->buildIndex = buildIndex;
    pending_->file = *file;
    pending_->framesDrawnWhenAsked = framesDrawn_;
    pending_->handle = state;
    // The worker gets its own copies; it touches nothing but the file.
    pending_->reading = std::async(std::launch::async | std::launch::deferred, readSceneFile, contentRoot_, *file);
    return AsyncLoad(state);
}

bool SceneManager::loadSceneNow(int buildIndex) {
    if (refuseWhilePending(buildIndex)) return false;
    const std::string* file = sceneFile(buildIndex);
    if (!file) return false;
    auto doc = readChecked(*file);
    if (!doc) return false;
    return replaceScene(buildIndex, *file, *doc);
}

void SceneManager::endOfFrame() {
    if (!pending_) return;
    if (pending_->reading.valid()) return finishAsync();
    // Moved out and cleared before the swap, so that a load requested while the new scene is being
    // built is accepted and waits for the next call.
    Pending p = std::move(*pending_);
    pending_.reset();
    replaceScene(p.buildIndex, p.file, p.doc);
}

void SceneManager::finishAsync() {
    // A deferred read never reports ready here, so its progress goes straight to 1 at the end.
    if (pending_->reading.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        pending_->handle->progress = 0.9f;
    // Only once a frame has been drawn since the request: the frame that asked, or the next
    // one when it asked before its clock advanced. Counting drawn frames rather than reading
    // the frame number tells the two apart.
    if (framesDrawn_ <= pending_->framesDrawnWhenAsked) return;
    Pending p = std::move(*pending_);
    pending_.reset();
    // Completes in this frame whatever the worker's pace, so runs stay repeatable.
    SceneFile f = p.reading.get();
    // Checked here and not in the worker, because it can load templates into the world.
    if (f.json) f.errors = checkScene(p.file, *f.json);
    // Set on failure as well; `loaded` is what tells the two outcomes apart.
    p.handle->done = true;
    p.handle->progress = 1;
    if (!f.errors.empty()) return logFailure(f.errors);
    p.handle->loaded = replaceScene(p.buildIndex, p.file, *f.json);
}

// Expects a checked document: the old scene is gone before the new one is built, so an error found
// here cannot bring it back.
bool SceneManager::replaceScene(int buildIndex, const std::string& file, const nlohmann::json& doc) {
    // The scene numbers are gathered first, so that nothing is unloaded while the object list is
    // being walked. Scenes with a negative number are left alone.
    std::set<int> loaded;
    for (const auto& o : world_.objects())
        if (!o->destroyed() && !o->transform().parent() && o->scene() >= 0) loaded.insert(o->scene());
    for (int id : loaded) world_.unloadScene(id);
    objectsById_.clear();

    // Must come before the build, which puts its objects into the active scene.
    world_.setActiveScene(buildIndex);
    activeBuildIndex_ = buildIndex;
    LoadResult r = SceneLoader(registry_, *this, contentRoot_).build(world_, file, doc, FileKind::Scene);
    if (!r.ok) {
        logFailure(r.errors);
        return false;
    }
    objectsById_ = std::move(r.objectsById);
    world_.log().write("Scene " + std::to_string(buildIndex) + " loaded from " + file);
    return true;
}

GameObject* SceneManager::findById(int id) const {
    auto it = objectsById_.find(id);
    return it == objectsById_.end() ? nullptr : it->second.get();
}

// Calls for one path share the same cached root, so a change to it shows for every user of the
// template.
GameObject* SceneManager::loadTemplate(std::string_view path) {
    const std::string file = "templates/" + std::string(path);
    auto safe = safeRelativePath(path);
    if (!safe) {
        world_.log().write("Template load failed: " + file +
                           ": the path must be relative and stay inside the templates folder");
        return nullptr;
    }
    GameObject* root = nullptr;
    std::vector<SceneError> errors;
    switch (resolve(*safe, root, errors)) {
    case TemplateStatus::Ok: return root;
    case TemplateStatus::Missing: world_.log().write("Template load failed: " + file + ": cannot read the file"); break;
    case TemplateStatus::Cycle:
        world_.log().write("Template load failed: " + file + ": it refers back to itself");
        break;
    case TemplateStatus::Broken:
        for (const SceneError& e : errors) world_.log().write("Template load failed: " + e.toString());
        break;
    }
    return nullptr;
}

TemplateStatus SceneManager::resolve(const std::string& path, GameObject*& root, std::vector<SceneError>& errors) {
    // An entry whose reference has become empty does not count, and the file is read again.
    if (auto it = templates_.find(path); it != templates_.end() && it->second) {
        root = it->second.get();
        return TemplateStatus::Ok;
    }
    // If A names B and B names A, loading A marks A, its check resolves B, and B's check asks for
    // A, which is found here.
    if (templatesLoading_.contains(path)) return TemplateStatus::Cycle;
    SceneFile f = readSceneFile(contentRoot_, "templates/" + path);
    if (!f.readable) return TemplateStatus::Missing;
    if (!f.json) {
        for (SceneError& e : f.errors) errors.push_back(std::move(e));
        return TemplateStatus::Broken;
    }
    templatesLoading_.insert(path);
    // Templates can load inside one another or during a scene's build, so the active scene is put
    // back to what it was, not to a fixed one.
    const int scene = world_.activeScene();
    world_.setActiveScene(kTemplateScene);
    LoadResult r = SceneLoader(registry_, *this, contentRoot_).load(world_, f.file, *f.json, FileKind::Template);
    world_.setActiveScene(scene);
    templatesLoading_.erase(path);
    // A broken template is not cached, so the next request reads its file again.
    if (!r.ok) {
        for (SceneError& e : r.errors) errors.push_back(std::move(e));
        return TemplateStatus::Broken;
    }
    // A clean template has exactly one root, as the loader reports any other count.
    templates_[path] = r.roots.front();
    templateFiles_[path] = std::move(*f.json);
    root = r.roots.front().get();
    return TemplateStatus::Ok;
}

// Finds only templates that resolve has loaded. Loading the same path again replaces the document
// behind the pointer.
const nlohmann::json* SceneManager::document(const std::string& path) const {
    auto it = templateFiles_.find(path);
    return it == templateFiles_.end() ? nullptr : &it->second;
}

} // namespace rr
